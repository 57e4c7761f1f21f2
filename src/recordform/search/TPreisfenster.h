#pragma once

#include "InputParsing.h"
#include "TDaten.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Preis ändern": shows one article and takes its new unit price and
// estimate. Closes with Accepted ("&OK"), NextResult ("&Nächste") or
// Rejected ("Abbruch").
class TPreisfenster : public QDialog
{
    Q_OBJECT

public:
    // The window system's retry result, as "&Nächste" returned it.
    static constexpr int NextResult = 4;

    explicit TPreisfenster(QWidget *parent = nullptr);

    // Fills the labels and edits from the article; `hasNext` enables
    // "&Nächste". `currency` is shown beside both amounts.
    void ShowArticle(const TDaten &record, const QString &currency, bool hasNext);
    // The amounts in the boxes: the article's own while their text is the
    // one shown, else the typed number (no number: 0).
    double NewPrice() const;
    double NewEstimate() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    InputParsing::ShownAmount m_shownPrice;
    InputParsing::ShownAmount m_shownEstimate;
    QLabel *m_automodell;
    QLabel *m_nummer;
    QLabel *m_art;
    QLineEdit *m_preis;
    QLabel *m_preisC;
    QLineEdit *m_schaetzwert;
    QLabel *m_schaetzwertC;
    QPushButton *m_naechste;
};
