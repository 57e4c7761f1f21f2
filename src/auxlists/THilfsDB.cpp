/*
 * One value-list entry whose text and abbreviation are written and read as two plain strings in
 * that order, and which sorts by its text.
 */
#include "THilfsDB.h"

#include "AsciiFold.h"
#include "ListStreamIO.h"

std::unique_ptr<THilfsDB> THilfsDB::CreateFromStream(StreamReader &reader)
{
    auto entry = std::make_unique<THilfsDB>();
    entry->LoadFromStream(reader);
    return entry;
}

void THilfsDB::SaveToStream(StreamWriter &writer) const
{
    writer.writePlainString(Text);
    writer.writePlainString(Kuerzel);
}

void THilfsDB::LoadFromStream(StreamReader &reader)
{
    // Both strings are read into locals first, so a stream that ends early leaves the entry
    // unchanged.
    QByteArray text = ListStreamIO::readText<EHilfsDBListError>(reader);
    QByteArray kuerzel = ListStreamIO::readText<EHilfsDBListError>(reader);
    Text = std::move(text);
    Kuerzel = std::move(kuerzel);
}

void THilfsDB::Assign(const THilfsDB &source)
{
    Text = source.Text;
    Kuerzel = source.Kuerzel;
}

// Compares with A-Z case folded; OwnedItems::Sort uses the result.
bool THilfsDB::Greater(const THilfsDB &other) const
{
    return AsciiFold::compare(Text, other.Text) > 0;
}
