// Fuzz target of the amount reader. A text typed into the record form and
// the same text as a cell of an imported file, Windows-1252 or UTF-8, give
// the same amount; and every amount the program shows, in every region,
// reads back as the value shown. The first byte picks the region and the
// collection's currency, the rest is the text; its first eight bytes are
// also shown as a double.

#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "Formatting.h"
#include "ImportExportPrompts.h"
#include "InputParsing.h"
#include "RegionalVariants.h"
#include "TextImport.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

namespace RV = RegionalVariants;

class SilentPrompts : public TextImportPrompts
{
public:
    bool ConfirmImport(const QString &) override { return true; }
    void ShowError(const QString &) override {}
    int ChooseElement(const QString &) override { return 0; }
    CategoryAnswer ChooseCategory(const QStringList &, const CategoryQuestion &) override { return {-1, true}; }
};

[[noreturn]] void fail(const char *what, const QString &text, double expected, double actual)
{
    std::fprintf(stderr, "%s: \"%s\" expected %.17g, read %.17g\n", what, text.toUtf8().constData(), expected, actual);
    std::abort();
}

bool same(double a, double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

// The article an import of a file with `cell` under "Schätzwert" brings,
// with what the cell shows a person; nothing when the file is refused or
// brings no article.
struct Imported
{
    QString shown;
    double amount = 0;
};

std::optional<Imported> importedCell(const QByteArray &cell, bool utf8)
{
    const QString header = QStringLiteral("Schätzwert;Kategorie;Modell\r\n");
    const QByteArray file = (utf8 ? QByteArray("\xEF\xBB\xBF") + header.toUtf8() : Cp1252Codec::fromUnicode(header))
                            + cell + QByteArray(";Pkw;m\r\n");
    ImportText text = ImportText::fromBytes(file);
    if (text.problem() != ImportText::Problem::None)
        return std::nullopt;
    collection().ClearRecords();
    SilentPrompts prompts;
    if (ImportTextLines(std::move(text), prompts, {}).Added != 1)
        return std::nullopt;
    return Imported{utf8 ? QString::fromUtf8(cell) : Cp1252Codec::toUnicode(cell),
                    collection().RecordListHead->Schaetzwert};
}

// Typed into the record form, the text gives what the import gave.
void typedAsImported(const QByteArray &cell, bool utf8)
{
    if (const std::optional<Imported> imported = importedCell(cell, utf8)) {
        const double typed = InputParsing::amount(imported->shown).value_or(0.0);
        if (!same(typed, imported->amount))
            fail(utf8 ? "typed and imported (UTF-8)" : "typed and imported", imported->shown, imported->amount, typed);
    }
}

// A cell holds the text whole: no separator, quote or line end of the file.
QByteArray asCell(QByteArray text)
{
    text.removeIf([](char c) { return c == ';' || c == '"' || c == '\r' || c == '\n' || c == '\0'; });
    return text;
}

// The value a shown text stands for: `value` rounded to the decimals shown.
double roundedTo(double value, int decimals)
{
    const Formatting::Decimal d = Formatting::decimal(value, decimals);
    std::string digits = (d.negative ? "-" : "") + d.integerDigits;
    if (decimals > 0)
        digits += "." + d.fractionDigits;
    double rounded = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), rounded);
    return rounded;
}

void shownReadsBack(double value)
{
    if (!std::isfinite(value))
        return;
    for (const QString &locale : RV::Locales()) {
        const RV::Scope region(RV::Of(locale));
        const int decimals = qBound(0, RegionalSettings::current().currencyDecimals, 18);
        const std::pair<QString, double> shown[] = {{Formatting::money(value), roundedTo(value, decimals)},
                                                    {Formatting::number(value, 2), roundedTo(value, 2)}};
        for (const auto &[text, expected] : shown) {
            const std::optional<double> read = InputParsing::amount(text);
            if (!read || *read != expected)
                fail(qPrintable(locale), text, expected, read.value_or(std::nan("")));
            typedAsImported(text.toUtf8(), true);
        }
    }
}

void setUpCollection(quint8 choice)
{
    collection().Clear();
    auto category = std::make_unique<TKategorie>();
    category->KatNummer = 1;
    category->Name = "Pkw";
    collection().Categories.push_back(std::move(category));
    static const char *const currencies[] = {"DM", "\x80", "sFr.", "", "kr."};
    collection().Currency = currencies[(choice / RV::Locales().size()) % std::size(currencies)];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    setUpCollection(data[0]);
    const QByteArray text(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    {
        const RV::Scope region(RV::Of(RV::Locales().at(data[0] % RV::Locales().size())));
        const QByteArray cell = asCell(text);
        typedAsImported(cell, false);
        typedAsImported(cell, true);
        double value = 0;
        std::memcpy(&value, text.leftJustified(sizeof value, '\0').constData(), sizeof value);
        shownReadsBack(value);
        if (const std::optional<double> typed = InputParsing::amount(Cp1252Codec::toUnicode(cell)))
            shownReadsBack(*typed);
    }
    collection().Clear();
    return 0;
}
