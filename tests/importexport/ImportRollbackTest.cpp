#include "CollectionState.h"
#include "DataFile.h"
#include "FailingAllocations.h"
#include "FakeClock.h"
#include "FakeDataFileHost.h"
#include "RealisticArticles.h"
#include "ScriptedPrompts.h"
#include "SiblingFileBuilder.h"
#include "SiblingImport.h"
#include "TempDataFolder.h"
#include "TextImport.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr int ArticlesBefore = 60;

// A realistic collection with a few articles that lost their category, and
// a file whose rows name known categories, an unknown one and none: the
// import then makes "Ohne Kategorie", gives it to the articles without a
// category (old ones too), raises the highest inventory number and sorts.
class ImportRollbackTest : public ::testing::Test
{
protected:
    ImportRollbackTest() : clock(QDateTime(QDate(2024, 3, 7), QTime(9, 0)))
    {
        path = folder.filePath(QStringLiteral("import.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Inventarnummer;Kategorie;Hersteller;Modell;Kurzbeschreibung;Preis;Kaufdatum;Text\r\n");
        const char *categories[] = {"Pkw", "Lkw", "Oldtimer", "", "Feuerwehr", "Busse"};
        for (int row = 0; row < 40; ++row) {
            file.write(QByteArray::number(900 + row) + ';' + categories[row % 6] + ";Mercedes-Benz;O 302;Reisebus "
                       + QByteArray::number(row) + ";" + QByteArray::number(row) + ",50;03.02.2019;Notiz\r\n");
        }
    }
    ~ImportRollbackTest() override { resetCollection(); }

    // The display order runs against the file order, as the grid may show
    // it, so that taking back must restore each chain on its own.
    void prepare()
    {
        CollectionState &c = collection();
        RealisticArticles::Fill(c, ArticlesBefore, 3);
        QList<PDaten> files;
        for (PDaten r = c.RecordListHead; r; r = r->GetNext())
            files.append(r);
        for (qsizetype i = 0; i < files.size(); ++i) {
            files[i]->SetNextInView(i > 0 ? files[i - 1] : nullptr);
            files[i]->SetPriorInView(i + 1 < files.size() ? files[i + 1] : nullptr);
            if (i % 7 == 3)
                files[i]->Kategorie = 0;
        }
        c.FirstRecord = files.back();
        host = FakeDataFileHost();
        host.state.HighestInventoryNumber = ArticlesBefore;
    }

    QByteArray saved()
    {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        EXPECT_TRUE(WriteDataFile(out, host));
        return out.data();
    }

    static QList<PDaten> displayOrder()
    {
        QList<PDaten> list;
        for (PDaten r = collection().FirstRecord; r; r = r->GetNextInView())
            list.append(r);
        return list;
    }

    static ScriptedPrompts prompts()
    {
        ScriptedPrompts p;
        p.categories = {CategoryAnswer{-1, true}};  // "Kategorien ignorieren"
        return p;
    }

    FakeClock clock;
    TempDataFolder folder;
    QString path;
    FakeDataFileHost host;
};

TEST_F(ImportRollbackTest, ImportCutShortByMissingMemoryLeavesTheCollectionAsItWas)
{
    prepare();
    long allocations = 0;
    {
        ScriptedPrompts answers = prompts();
        FailingAllocations::Scope count(-1);
        ASSERT_EQ(ImportTextFile(path, host, answers), TextImportStatus::Imported);
        allocations = count.counted();
    }
    ASSERT_EQ(collection().RecordCount(), ArticlesBefore + 40);
    ASSERT_EQ(collection().Categories.back()->Name, "Ohne Kategorie");

    prepare();
    const QByteArray before = saved();
    const QList<PDaten> orderBefore = displayOrder();
    const size_t categoriesBefore = collection().Categories.size();
    // Every point where an allocation can fail, the last ones included
    // (those of sorting, after the categories were given).
    const long step = std::max(1L, allocations / 1500);
    for (long failAt = 0; failAt < allocations; failAt += failAt + step < allocations ? step : 1) {
        ScriptedPrompts answers = prompts();
        host.calls.clear();
        TextImportStatus status = TextImportStatus::Imported;
        bool failed = false;
        {
            FailingAllocations::Scope fail(failAt);
            status = ImportTextFile(path, host, answers);
            failed = fail.failed();
        }
        if (!failed) {
            // The counting run also made what is made once in a program's life.
            ASSERT_EQ(status, TextImportStatus::Imported) << failAt;
            prepare();
            break;
        }
        ASSERT_EQ(status, TextImportStatus::Failed) << failAt;
        EXPECT_EQ(answers.asked.back(), TextImportTexts::OutOfMemory) << failAt;
        EXPECT_FALSE(host.calls.contains(QStringLiteral("SetModified(true)"))) << failAt;
        EXPECT_TRUE(host.calls.isEmpty()) << failAt;
        ASSERT_EQ(collection().RecordCount(), ArticlesBefore) << failAt;
        ASSERT_EQ(collection().Categories.size(), categoriesBefore) << failAt;
        ASSERT_EQ(displayOrder(), orderBefore) << failAt;
        ASSERT_TRUE(saved() == before) << "the saved file differs after failing at allocation " << failAt;
    }

    // What was left is the collection itself: the import goes through now.
    ScriptedPrompts answers = prompts();
    EXPECT_EQ(ImportTextFile(path, host, answers), TextImportStatus::Imported);
    EXPECT_EQ(collection().RecordCount(), ArticlesBefore + 40);
    EXPECT_EQ(host.state.HighestInventoryNumber, 939);
}

// A dialog that fails after the import has added articles and made a category.
class FailingPrompts : public ScriptedPrompts
{
public:
    int questions = 0;
    CategoryAnswer ChooseCategory(const QStringList &entries, const CategoryQuestion &article) override
    {
        if (++questions == 2)
            throw std::runtime_error("dialog");
        return ScriptedPrompts::ChooseCategory(entries, article);
    }
};

TEST_F(ImportRollbackTest, ImportWhoseDialogFailsLeavesTheCollectionAsItWas)
{
    prepare();
    const QByteArray before = saved();
    const QList<PDaten> orderBefore = displayOrder();
    FailingPrompts answers;
    // The first question picks a category for "Busse"'s neighbour row
    // "Oldtimer"; the second fails.
    answers.categories = {CategoryAnswer{0, false}};
    EXPECT_EQ(ImportTextFile(path, host, answers), TextImportStatus::Failed);
    EXPECT_EQ(answers.questions, 2);
    EXPECT_EQ(answers.asked.back(), TextImportTexts::Failed);
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(collection().RecordCount(), ArticlesBefore);
    EXPECT_EQ(displayOrder(), orderBefore);
    EXPECT_TRUE(saved() == before) << "the saved file differs";
}

// A main window that takes memory to show an import, as the real one does
// for its category menu and buttons and for the grid's rows.
class AllocatingHost : public FakeDataFileHost
{
public:
    const FailingAllocations::Scope *scope = nullptr;
    long firstAllocation = -1;  // the first one of showing the import
    std::vector<std::unique_ptr<int>> controls;
    std::vector<PDaten> rows;

    void ClearCategoryControls() override
    {
        if (scope && firstAllocation < 0)
            firstAllocation = scope->counted();
        FakeDataFileHost::ClearCategoryControls();
        controls.clear();
    }
    void BuildCategoryControls() override
    {
        FakeDataFileHost::BuildCategoryControls();
        for (size_t i = 0; i < collection().Categories.size(); ++i)
            controls.push_back(std::make_unique<int>(int(i)));
    }
    void ShowCategory(qint32 view) override
    {
        FakeDataFileHost::ShowCategory(view);
        rows.clear();
        for (PDaten r = collection().FirstRecord; r; r = r->GetNextInView())
            rows.push_back(r);
    }
};

// Once the articles are in, a window that fails to show them leaves them
// there, marked modified and with the highest inventory number raised, and
// says why; no exception leaves the command.
TEST_F(ImportRollbackTest, WindowFailingToShowTheImportKeepsTheArticles)
{
    std::vector<int> filled;
    const auto fillGrid = [&filled] { filled.assign(size_t(collection().RecordCount()), 0); };
    const auto importWith = [&](AllocatingHost &window, TextImportPrompts &answers) {
        TextImportStatus status = TextImportStatus::Failed;
        EXPECT_NO_THROW(status = ImportTextFile(path, window, answers, fillGrid));
        return status;
    };
    // A first import makes what is made once in a program's life, so that
    // the counted one meets the same allocations as those that fail.
    prepare();
    {
        AllocatingHost window;
        ScriptedPrompts answers = prompts();
        ASSERT_EQ(importWith(window, answers), TextImportStatus::Imported);
    }
    prepare();
    long allocations = 0;
    long firstShowing = 0;
    {
        AllocatingHost window;
        ScriptedPrompts answers = prompts();
        FailingAllocations::Scope count(-1);
        window.scope = &count;
        ASSERT_EQ(importWith(window, answers), TextImportStatus::Imported);
        allocations = count.counted();
        firstShowing = window.firstAllocation;
    }
    ASSERT_GT(firstShowing, 0);
    ASSERT_GT(allocations, firstShowing);

    for (long failAt = firstShowing; failAt < allocations; ++failAt) {
        prepare();
        AllocatingHost window;
        window.state.HighestInventoryNumber = ArticlesBefore;
        ScriptedPrompts answers = prompts();
        TextImportStatus status = TextImportStatus::Failed;
        bool failed = false;
        {
            FailingAllocations::Scope fail(failAt);
            status = importWith(window, answers);
            failed = fail.failed();
        }
        ASSERT_TRUE(failed) << failAt;
        EXPECT_EQ(status, TextImportStatus::Imported) << failAt;
        EXPECT_EQ(answers.asked.back(), TextImportTexts::ShownWithoutMemory) << failAt;
        EXPECT_TRUE(window.calls.contains(QStringLiteral("SetModified(true)"))) << failAt;
        EXPECT_EQ(collection().RecordCount(), ArticlesBefore + 40) << failAt;
        EXPECT_EQ(window.state.HighestInventoryNumber, 939) << failAt;
    }
}

// Failures other than memory, in the window or in the message boxes
// themselves, end the command too, with the display's own message.
class ThrowingHost : public FakeDataFileHost
{
public:
    void ShowCategory(qint32) override { throw std::runtime_error("grid"); }
};

class ThrowingPrompts : public ScriptedPrompts
{
public:
    void ShowError(const QString &message) override
    {
        ScriptedPrompts::ShowError(message);
        throw std::runtime_error("message box");
    }
};

TEST_F(ImportRollbackTest, NoFailureLeavesTheImportCommand)
{
    prepare();
    ThrowingHost window;
    ScriptedPrompts answers = prompts();
    TextImportStatus status = TextImportStatus::Failed;
    EXPECT_NO_THROW(status = ImportTextFile(path, window, answers));
    EXPECT_EQ(status, TextImportStatus::Imported);
    EXPECT_EQ(answers.asked.back(), QStringLiteral("Während der Datenanzeige ist ein Fehler aufgetreten. Code: "
                                                   "KarveloP2291"));
    EXPECT_EQ(window.calls.last(), QStringLiteral("SetModified(true)"));
    EXPECT_EQ(collection().RecordCount(), ArticlesBefore + 40);

    // A message box that fails: after an import that failed, and after one
    // the window failed to show.
    prepare();
    ThrowingPrompts failingBoxes;
    EXPECT_NO_THROW(status = ImportTextFile(folder.filePath(QStringLiteral("fehlt.csv")), window, failingBoxes));
    EXPECT_EQ(status, TextImportStatus::Failed);
    EXPECT_EQ(failingBoxes.asked.back(), TextImportTexts::Failed);
    ThrowingPrompts answersThenFail;
    answersThenFail.categories = {CategoryAnswer{-1, true}};
    EXPECT_NO_THROW(status = ImportTextFile(path, window, answersThenFail));
    EXPECT_EQ(status, TextImportStatus::Imported);
    EXPECT_EQ(collection().RecordCount(), ArticlesBefore + 40);
}

TEST_F(ImportRollbackTest, SiblingFileCutShortByMissingMemoryKeepsNoArticle)
{
    QList<SiblingRecord> input;
    for (int i = 0; i < 30; ++i)
        input.append({i % 3 == 0 ? 1 : 2, "Auto " + QByteArray::number(i), "Notiz"});
    const QString sibling = folder.filePath(QStringLiteral("Bahn.tsd"));
    {
        QFile file(sibling);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(siblingFile(SiblingFileMagic::Format300, {{1, "Loks"}, {2, "Autos"}}, input));
    }
    const FailingAllocations::Scope *scope = nullptr;
    long afterNew = 0;
    const auto fileNew = [&] {
        collection().Clear();
        auto category = std::make_unique<TKategorie>();
        category->Name = "Modelle";
        category->KatNummer = 1;
        collection().Categories.push_back(std::move(category));
        afterNew = scope ? scope->counted() : 0;
    };
    long allocations = 0;
    {
        FailingAllocations::Scope count(-1);
        scope = &count;
        ASSERT_TRUE(LoadSiblingFile(sibling, host, fileNew));
        allocations = count.counted();
        scope = nullptr;
    }
    ASSERT_EQ(collection().RecordCount(), 20);
    const long firstAfterNew = afterNew;

    for (long failAt = firstAfterNew; failAt < allocations; ++failAt) {
        host = FakeDataFileHost();
        bool loaded = false;
        bool failed = false;
        {
            FailingAllocations::Scope fail(failAt);
            loaded = LoadSiblingFile(sibling, host, fileNew);
            failed = fail.failed();
        }
        ASSERT_TRUE(loaded) << failAt;
        if (!failed)
            continue;  // the allocation was one a reader does without
        EXPECT_EQ(collection().RecordCount(), 0) << failAt;
        EXPECT_EQ(collection().RecordListHead, nullptr) << failAt;
        EXPECT_EQ(host.messages, QStringList{SiblingImportTexts::OutOfMemory}) << failAt;
        EXPECT_EQ(host.calls.last(), QStringLiteral("SetModified(true)")) << failAt;
        EXPECT_EQ(collection().FileVersion, FileFormat::Current) << failAt;
    }
}

} // namespace
