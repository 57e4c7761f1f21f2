/*
 * Checks a data file's password block against the password the person types, and sets the
 * scrambling key and the collection's password on the way. A bad password is told apart from a
 * block too short to read.
 */
#include "PasswordBlock.h"

#include "CollectionState.h"
#include "DataFileHost.h"
#include "FilePassword.h"
#include "Scrambling.h"
#include "StreamReader.h"

PasswordCheck CheckPasswordBlock(StreamReader &in, quint16 kind, DataFileHost &host)
{
    CollectionState &state = collection();
    if (kind == PasswordKinds::None) {
        SetKey(0);
        return PasswordCheck::Passed;
    }

    QByteArray typed;
    const int result = host.AskFilePassword(kind == PasswordKinds::Older, typed);
    // The typed text is kept even when the dialog does not answer Ok.
    state.FilePassword = typed;

    qint32 storedLength = 0;
    if (kind == PasswordKinds::Older) {
        qint32 key = 0;
        // Both numbers must be read, and the length must fit in the bytes left; otherwise the
        // block is damaged.
        if (!in.readInt32(storedLength) || !in.readInt32(key) || storedLength < 0 || storedLength > in.bytesLeft())
            return PasswordCheck::Damaged;
        SetKey(key);
    }

    // A write-protected answer still steps over the stored copy, so a file cut short shows as
    // damaged rather than failed.
    if (result == PasswordResult::WriteProtected && kind == PasswordKinds::Older) {
        QByteArray dropped;
        if (!in.readRaw(storedLength, dropped))
            return PasswordCheck::Damaged;
        return PasswordCheck::Failed;
    }
    if (result != PasswordResult::Ok)
        return PasswordCheck::Failed;

    SetPassword(typed);
    const QByteArray copy = EncodeString(typed);
    // As many bytes are read as the scrambled password has. Too few bytes means the block is
    // damaged; different bytes mean the check failed.
    QByteArray stored;
    if (!in.readRaw(copy.size(), stored))
        return PasswordCheck::Damaged;
    return stored == copy ? PasswordCheck::Passed : PasswordCheck::Failed;
}
