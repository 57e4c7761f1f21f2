#include "RunRecordForm.h"

#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "ProgramTexts.h"
#include "TDaten.h"
#include "TFensterEingabeFenster.h"

namespace {

QString operationText(const EntryFormFlags &flags)
{
    if (flags.ConfirmMode)
        return flags.CutMode ? ProgramTexts::CaptionCutArticle : ProgramTexts::CaptionDeleteArticle;
    return flags.EditMode ? ProgramTexts::CaptionChangeArticle : ProgramTexts::CaptionNewArticle;
}

QString captionFor(const EntryFormFlags &flags, qint32 categoryNumber)
{
    QString caption = operationText(flags);
    if (const TKategorie *category = collection().Category(categoryNumber))
        caption += QStringLiteral(" - ") + Cp1252Codec::toUnicode(category->Name);
    return caption;
}

} // namespace

RecordFormOutcome RunRecordForm(QWidget *parent, EntryFormMode mode, TDaten &record, const RecordFormContext &context)
{
    TFensterEingabeFenster form(parent, context.AuxLists, context.AddressLists, context.Prompter);
    form.SetMode(mode);
    form.AddCategoryNames();
    form.SetCategoryNumber(record.Kategorie);
    form.LoadRecord(record);
    for (;;) {
        form.setWindowTitle(captionFor(form.Flags(), form.CategoryNumber()));
        form.exec();
        if (!form.NoLoad())
            break;
        // Shown again with what was typed and the new category's fields.
        if (context.CategorySwitched)
            context.CategorySwitched(form.CategoryNumber());
        form.SetCategoryNumber(form.CategoryNumber());
    }
    RecordFormOutcome outcome{form.Accepted(), form.AnotherRecord(), form.CategoryNumber()};
    if (outcome.Accepted && !form.Flags().ConfirmMode) {
        TDaten *copy = form.GetFormRecord();
        copy->Kategorie = outcome.CategoryNumber;
        record.Assign(*copy);
    }
    form.FreeFormRecord();
    return outcome;
}

RecordFormOutcome RunQueryForm(QWidget *parent, EntryFormMode mode, TDaten &queryTemplate, RecordFormQuery &query,
                               const RecordFormContext &context)
{
    TFensterEingabeFenster form(parent, context.AuxLists, context.AddressLists, context.Prompter);
    form.SetMode(mode == EntryFormMode::Filter ? EntryFormMode::Filter : EntryFormMode::Search);
    form.AddCategoryNames();
    // A blank record: category 0 leaves every field of the mask visible.
    const TDaten blank;
    form.LoadRecord(blank);
    form.PrepareQueryMask();
    form.exec();
    RecordFormOutcome outcome{form.Accepted(), false, 0};
    if (outcome.Accepted) {
        query = form.ReadQuery();
        queryTemplate.Assign(*form.GetFormRecord());
        queryTemplate.SetText(nullptr);
    }
    form.FreeFormRecord();
    return outcome;
}
