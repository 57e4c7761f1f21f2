#pragma once

#include "RunRecordForm.h"

#include <memory>

class QWidget;
class TDaten;
class TFensterEingabeFenster;

// One record form for a whole command. "Weiterer Artikel" shows the same
// form again for the next article, so that what the form keeps between
// articles (in the New use the prices, the estimate and the condition) and
// a category chosen inside it carry over.
class RecordFormSession
{
public:
    // New, Edit, ConfirmDelete or ConfirmCut.
    RecordFormSession(QWidget *parent, EntryFormMode mode, const RecordFormContext &context);
    ~RecordFormSession();

    // Shows `record` (caption: the operation, " - " and the category's name)
    // and, only when accepted in New or Edit, takes the edited copy back into
    // it, note included; its category is that of the form.
    RecordFormOutcome Run(TDaten &record);

    TFensterEingabeFenster &form() { return *m_form; }

private:
    std::unique_ptr<TFensterEingabeFenster> m_form;
    RecordFormContext m_context;
};
