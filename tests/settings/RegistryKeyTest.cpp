/*
 * These tests check RegistryKey against a store made inside a TempDataFolder that lives for the
 * whole test. The first test shows that values read back only as the type they are requested in.
 * The second shows that the store file is private to its owner. The third shows that a subkey
 * cannot be opened for reading until something has created it.
 */
#include "RegistryKey.h"
#include "TempDataFolder.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(RegistryKeyTest, IntegersAndBoolsReadBackStrictly)
{
    TempDataFolder folder;
    {
        // The writing key lives in an inner block, so it is destroyed before a second RegistryKey
        // object is opened for the reads below.
        auto key = RegistryKey::open(RegistryKey::mainKeyPath(), true);
        ASSERT_TRUE(key);
        key->writeInteger(QStringLiteral("Zahl"), -42);
        key->writeBool(QStringLiteral("Schalter"), true);
        key->writeString(QStringLiteral("Text"), QStringLiteral("12a"));
        // The comma does not split the value: the string comes back exactly as written.
        key->writeString(QStringLiteral("Liste"), QStringLiteral("a, b"));
    }
    auto key = RegistryKey::open(RegistryKey::mainKeyPath(), false);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->readInteger(QStringLiteral("Zahl")), -42);
    EXPECT_EQ(key->readBool(QStringLiteral("Schalter")), true);
    // A text that is no whole number is a failed read, as a value of the
    // wrong type is in the registry.
    EXPECT_FALSE(key->readInteger(QStringLiteral("Text")));
    // A missing name is also a failed read that tests false, not a stored false.
    EXPECT_FALSE(key->readBool(QStringLiteral("Fehlt")));
    EXPECT_EQ(key->readString(QStringLiteral("Liste")), QStringLiteral("a, b"));
    // A missing string gives an empty QString rather than a failure.
    EXPECT_EQ(key->readString(QStringLiteral("Fehlt")), QString());
}

TEST(RegistryKeyTest, StoreFileIsReadableByItsOwnerOnly)
{
    TempDataFolder folder;
    {
        auto key = RegistryKey::open(RegistryKey::mainKeyPath(), true);
        ASSERT_TRUE(key);
        key->writeString(QStringLiteral("Online_Proxy_Username"), QStringLiteral("anna"));
    }
    // The permissions are checked only after the writing key has gone out of scope.
    const QFileDevice::Permissions permissions = QFile::permissions(RegistryKey::storeFilePath());
    EXPECT_TRUE(permissions & QFileDevice::ReadOwner);
    EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                | QFileDevice::WriteOther));
}

TEST(RegistryKeyTest, SubkeyWithoutValuesIsAbsentUnlessCreated)
{
    TempDataFolder folder;
    // Before anything is written, the tools subkey cannot be opened without the create flag.
    EXPECT_FALSE(RegistryKey::open(RegistryKey::toolsKeyPath(), false));
    EXPECT_TRUE(RegistryKey::open(RegistryKey::mainKeyPath(), true));
    // Creating the main key does not create the tools subkey below it.
    EXPECT_FALSE(RegistryKey::open(RegistryKey::toolsKeyPath(), false));
}
