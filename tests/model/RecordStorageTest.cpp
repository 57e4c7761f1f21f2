// How articles are kept: their texts in one block each, the records of a
// file being read in slabs, the collection's set of records.

#include "CollectionState.h"
#include "RecordArena.h"
#include "RecordSet.h"
#include "RecordTexts.h"
#include "Scrambling.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

using Texts = std::array<QByteArray, TextFieldCount>;

// Compares every field with the model, so a change to one field that disturbs another shows up; an
// ASSERT failing here ends only this helper, and the caller's next ASSERT runs after it returns.
void expectTexts(const RecordTexts &texts, const Texts &model, int step)
{
    for (int f = 0; f < TextFieldCount; ++f) {
        const QByteArrayView view = texts.get(TextField(f));
        ASSERT_EQ(view, model[size_t(f)]) << "step " << step << " field " << f;
        // Empty texts hand out no pointer, as an empty QByteArray does not.
        ASSERT_EQ(view.isNull(), model[size_t(f)].isEmpty()) << "step " << step << " field " << f;
    }
}

// One draw in eight gives an empty text. One in eight gives 70000 to 70099 copies of one letter.
// The other six give 0 to 39 bytes from 0x80 to 0xFE, because 0x80 + 0x7E = 0xFE.
QByteArray randomText(std::mt19937 &random)
{
    switch (random() % 8) {
    case 0: return {};
    case 1: return QByteArray(int(70000 + random() % 100), char('a' + random() % 26));  // beyond 16-bit offsets
    default: return QByteArray(int(random() % 40), char(0x80 + random() % 0x7F));
    }
}

} // namespace

// Over 3000 random steps, the Texts array is the model of what each field must read back. Copies
// are checked every 100th step.
TEST(RecordTextsTest, EveryChangeKeepsTheOtherTextsAndCopiesStayApart)
{
    std::mt19937 random(11);
    RecordTexts texts;
    Texts model;
    for (int step = 0; step < 3000; ++step) {
        const auto field = TextField(random() % TextFieldCount);
        // One step in five feeds set a view into the texts' own storage, which may be the very
        // field being replaced.
        if (random() % 5 == 0) {
            // A view of the article's own texts, possibly of the same one.
            const auto source = TextField(random() % TextFieldCount);
            const QByteArrayView own = texts.get(source);
            // An empty view picks 0, which avoids a modulo by zero; otherwise from falls in
            // 0..size-1, so sliced(from) is never empty.
            const qsizetype from = own.isEmpty() ? 0 : qsizetype(random() % quint32(own.size()));
            // The model takes its value from its own QByteArray, so it does not depend on the view
            // that set is given.
            model[size_t(field)] = model[size_t(source)].mid(from);
            texts.set(field, own.sliced(from));
        } else {
            const QByteArray text = randomText(random);
            model[size_t(field)] = text;
            texts.set(field, text);
        }
        expectTexts(texts, model, step);
        if (step % 100 == 0) {
            RecordTexts copy(texts);
            ASSERT_TRUE(copy == texts);
            // Appending "x" makes the copy differ even when the field was empty. The following
            // expectTexts shows that changing the copy left the original alone.
            copy.set(field, model[size_t(field)] + "x");
            ASSERT_FALSE(copy == texts);
            expectTexts(texts, model, step);
            copy = texts;
            ASSERT_TRUE(copy == texts);
        }
    }
    // Once every field is cleared, no storage may remain counted, and the result must compare
    // equal to a default-built RecordTexts.
    for (int f = 0; f < TextFieldCount; ++f)
        texts.set(TextField(f), {});
    EXPECT_EQ(texts.totalSize(), 0);
    EXPECT_TRUE(texts == RecordTexts());
}

// Texts are scrambled with ScrambleString and handed to the builder in StreamOrder; the builder is
// expected to decode them to the model. Each key is run twice, first without an arena and then
// with one.
TEST(RecordTextsTest, BuilderDecodesTextsMetInStreamOrder)
{
    for (int key : {0, 1, 192, 255}) {
        const Scrambler decoder(key, false);
        RecordTexts::Builder builder(decoder);
        RecordArena arena;
        std::mt19937 random{quint32(key)};
        for (RecordArena *from : {static_cast<RecordArena *>(nullptr), &arena}) {
            Texts model;
            std::vector<QByteArray> stored;
            builder.start();
            for (TextField field : StreamOrder) {
                // random() % 3 is zero one time in three, forcing an empty text; otherwise
                // randomText may still give one.
                const QByteArray text = random() % 3 ? randomText(random) : QByteArray();
                model[size_t(field)] = text;
                stored.push_back(ScrambleString(text, key, true));
                // Half of the empty texts use addEmpty and the rest use add with length 0; both
                // must end as an empty field.
                if (text.isEmpty() && random() % 2)
                    builder.addEmpty();
                else
                    builder.add(stored.back().constData(), qint32(stored.back().size()));
            }
            RecordTexts texts;
            // The text set beforehand must be replaced by finish, not kept.
            texts.set(TextField::Firma, "wird ersetzt");
            builder.finish(texts, from);
            expectTexts(texts, model, key);
            // The copy is taken before the change, and the comparison shows that the copy kept its
            // own texts.
            const RecordTexts copy(texts);
            texts.set(TextField::Firma, "danach");
            model[size_t(TextField::Firma)] = "danach";
            expectTexts(texts, model, key);
            EXPECT_FALSE(copy == texts);
        }
    }
}

// Runs 40000 random inserts and erases (two in three are inserts) over 4000 distinct addresses,
// with std::set as the model. insert and erase must report whether they changed the set.
TEST(RecordSetTest, FollowsAnOrdinarySetThroughInsertsAndErases)
{
    std::mt19937 random(5);
    std::vector<TDaten> storage(4000);
    RecordSet set;
    std::set<const TDaten *> model;
    for (int step = 0; step < 40000; ++step) {
        const TDaten *record = &storage[random() % storage.size()];
        if (random() % 3) {
            ASSERT_EQ(set.insert(record), model.insert(record).second) << step;
        } else {
            ASSERT_EQ(set.erase(record), model.erase(record) == 1) << step;
        }
        ASSERT_EQ(set.size(), model.size()) << step;
        // The probe is drawn apart from the record just changed, so contains is also tested on
        // addresses the step did not touch.
        const TDaten *probe = &storage[random() % storage.size()];
        ASSERT_EQ(set.contains(probe), model.count(probe) == 1) << step;
    }
    // Equal counts, with every visited record in the model, show that forEach visits each member
    // exactly once.
    size_t visited = 0;
    set.forEach([&](const TDaten *record) {
        ++visited;
        EXPECT_EQ(model.count(record), 1u);
    });
    EXPECT_EQ(visited, model.size());
    EXPECT_FALSE(set.contains(nullptr));
}

// a is in the chain, and b is still owned but unlinked. a's next leads to a record the state never
// received; ClearRecords must free a and b and leave that record alone.
TEST(CollectionStateTest, FreesInFileOrderWhatItOwnsAndStopsAtWhatItDoesNot)
{
    CollectionState state;
    PDaten a = state.AppendRecord(std::make_unique<TDaten>());
    PDaten b = state.AppendRecord(std::make_unique<TDaten>());
    state.UnlinkRecord(b);  // owned, outside the chain
    TDaten foreign;
    a->SetNext(&foreign);   // someone else's, behind it
    state.ClearRecords();
    EXPECT_EQ(state.RecordCount(), 0);
    EXPECT_EQ(state.RecordListHead, nullptr);
    EXPECT_FALSE(state.Owns(a));
    EXPECT_FALSE(state.Owns(b));

    // Records from slabs outlive the arena and the collection that had them.
    std::unique_ptr<TDaten> kept;
    {
        // The arena ends with this block, while the records and texts made in it live on in the
        // state.
        RecordArena arena;
        std::vector<std::unique_ptr<TDaten>> records;
        for (int i = 0; i < 3000; ++i) {
            records.push_back(TDaten::CreateIn(arena));
            records.back()->SetText(TText::CreateIn(arena));
            records.back()->SetBeschreibung(QByteArray::number(i));
            if (i > 0)
                LinkRecordAfter(records[size_t(i) - 1].get(), records.back().get());
        }
        // The records arrive already chained, and the state takes ownership of all 3000.
        state.AppendLinkedRecords(std::move(records));
    }
    // Takes the second record, whose Beschreibung is "1", out of the state. Clearing the state and
    // releasing the arena's spares must leave its description and its text's back-pointer
    // readable.
    kept = state.TakeRecord(state.RecordListHead->GetNext());
    state.ClearRecords();
    RecordArena::ReleaseSpares();
    EXPECT_EQ(kept->Beschreibung(), "1");
    EXPECT_EQ(kept->Text()->Owner, kept.get());
}
