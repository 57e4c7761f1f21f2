// Fuzz target of the text import (tab-, semicolon- or comma-separated
// files). Every answer the dialogs could give is given in turn; any file
// ends with articles or a message.

#include "CollectionState.h"
#include "ImportExportPrompts.h"
#include "TextImport.h"

#include <cstdint>
#include <utility>

namespace {

// Answers without a window, differently each time, so that the fuzzer
// reaches every way through the questions.
class CyclingPrompts : public TextImportPrompts
{
public:
    bool ConfirmImport(const QString &) override { return true; }
    void ShowError(const QString &) override {}
    int ChooseElement(const QString &) override { return m_turn++ % 105; }
    CategoryAnswer ChooseCategory(const QStringList &entries, const CategoryQuestion &) override
    {
        const int turn = m_turn++;
        if (turn % 3 == 2)
            return {-1, true};
        return {entries.isEmpty() ? -1 : turn % int(entries.size()), false};
    }

private:
    int m_turn = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    collection().Clear();
    auto category = std::make_unique<TKategorie>();
    category->KatNummer = 1;
    category->Name = "PKW";
    collection().Categories.push_back(std::move(category));

    ImportText text = ImportText::fromBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (text.problem() == ImportText::Problem::None) {
        CyclingPrompts prompts;
        ImportTextLines(std::move(text), prompts, {});
    }
    collection().Clear();
    return 0;
}
