#pragma once

#include "CollectionState.h"
#include "TKategorie.h"

#include <QDialog>

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;
class QWidget;

// "Kategorien definieren": edits order, short names, icons, menu and button
// presence, vehicle kinds, default model scope, field switches and extra
// field captions of the open collection's categories, and its query mode.
// Everything happens on a working copy; only OK writes it back into the
// collection (categories numbered anew, articles following their category).
// Controls carry their component names as objectName ("KatKurz", "KPreis").
class TDefKat : public QDialog
{
    Q_OBJECT

public:
    // Icon chooser: parent and start folder in, the chosen file out (empty
    // when cancelled). Tests put their own in place of the file dialog.
    using IconChooser = std::function<QString(QWidget *parent, const QString &folder)>;

    explicit TDefKat(CollectionState &collection, QWidget *parent = nullptr);

    void setIconChooser(IconChooser chooser) { m_chooseIcon = std::move(chooser); }

    const QList<TKategorieCache> &KatCache() const { return m_katCache; }
    // The checked mode radio: 1, 2 or 3; 0 while none is checked.
    int CheckedQueryMode() const;

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildNamesPage();
    QWidget *buildSwitchPage(int page);
    // The page in a scroll area, which scrolls only on a small screen.
    QWidget *scrolling(QWidget *content, const QString &name);
    // The size at which every page shows whole, within the screen.
    QSize UsableSize() const;
    QLineEdit *captionEdit(int captionIndex) const { return m_captionEdits[size_t(captionIndex)]; }

    TKategorie &selected();
    void KategorieListeClick();
    void LoadCategoryControls(int index);
    void SwapCategories(bool up);
    void KatKurzExit();
    void KatNameExit();
    void SwitchBoxClick(const QString &boxName, bool checked);
    void CaptionChanged(int captionIndex, const QString &text);
    void PKWClick();
    void ModeClick(int mode);
    void SpeedButton1Click();
    void SpeedButton2Click();
    void ButtonOKClick();
    void showIcon();
    void updateButtonerz();
    void refreshEnabling();
    bool toggleKindPanel(QKeyEvent *event);

    CollectionState &m_collection;
    QList<TKategorieCache> m_katCache;
    int m_current = -1;
    bool m_hatteKategorien = false;
    bool m_neueKategorie = false;
    int m_mode = 0;
    bool m_pictureShown = false;
    // While a category's controls are filled from it.
    bool m_loading = false;
    IconChooser m_chooseIcon;

    QListWidget *m_liste = nullptr;
    QPushButton *m_katAuf = nullptr;
    QPushButton *m_katAb = nullptr;
    QLineEdit *m_katName = nullptr;
    QLineEdit *m_katKurz = nullptr;
    QLabel *m_piktogramm = nullptr;
    QLabel *m_iconLabel = nullptr;
    QToolButton *m_chooseIconButton = nullptr;
    QToolButton *m_removeIconButton = nullptr;
    QCheckBox *m_menueaufnahme = nullptr;
    QCheckBox *m_buttonerz = nullptr;
    QButtonGroup *m_modes = nullptr;
    QWidget *m_kindPanel = nullptr;
    QList<QCheckBox *> m_kindBoxes;
    QList<QScrollArea *> m_pages;
    QComboBox *m_umfaenge = nullptr;
    QHash<QString, QCheckBox *> m_switchBoxes;
    std::array<QLineEdit *, TKategorie::CaptionCount> m_captionEdits{};
    QPushButton *m_ok = nullptr;
};
