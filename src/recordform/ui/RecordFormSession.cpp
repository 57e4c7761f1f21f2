/*
 * Runs one TFensterEingabeFenster for the New, Edit and confirm uses of one article. Run loads the
 * record and shows the form modally. Whenever the form closed itself because the user chose
 * another category, Run tells the context and shows the form again. Only after an accepted New or
 * Edit is the form's working copy assigned back to the caller's record. The caption is the
 * operation text, followed by the current category's name when that category exists.
 */
#include "RecordFormSession.h"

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
    // A category number the collection does not know leaves only the operation text.
    if (const TKategorie *category = collection().Category(categoryNumber))
        caption += QStringLiteral(" - ") + Cp1252Codec::toUnicode(category->Name);
    return caption;
}

} // namespace

RecordFormSession::RecordFormSession(QWidget *parent, EntryFormMode mode, const RecordFormContext &context)
    : m_form(std::make_unique<TFensterEingabeFenster>(parent, context.AuxLists, context.AddressLists,
                                                      context.Prompter))
    , m_context(context)
{
    m_form->SetMode(mode);
    m_form->AddCategoryNames();
}

RecordFormSession::~RecordFormSession() = default;

RecordFormOutcome RecordFormSession::Run(TDaten &record)
{
    TFensterEingabeFenster &form = *m_form;
    form.SetCategoryNumber(record.Kategorie);
    form.LoadRecord(record);
    for (;;) {
        form.setWindowTitle(captionFor(form.Flags(), form.CategoryNumber()));
        form.exec();
        // The form closes itself with NoLoad set after the user chooses another category. The loop
        // then shows it again with the new caption, without LoadRecord, so typed values stay in
        // the controls.
        if (!form.NoLoad())
            break;
        // Shown again with what was typed and the new category's fields.
        if (m_context.CategorySwitched)
            m_context.CategorySwitched(form.CategoryNumber());
        // This puts the chooser on the form's current number with its signals blocked, so setting
        // it starts no second category change.
        form.SetCategoryNumber(form.CategoryNumber());
    }
    RecordFormOutcome outcome{form.Accepted(), form.AnotherRecord(), form.CategoryNumber()};
    if (outcome.Accepted && !form.Flags().ConfirmMode) {
        TDaten *copy = form.GetFormRecord();
        // The copy takes the form's final category, so a category chosen inside the form is kept.
        copy->Kategorie = outcome.CategoryNumber;
        record.Assign(*copy);
    }
    // The working copy is freed after each run, and the next Run loads a new one.
    form.FreeFormRecord();
    return outcome;
}
