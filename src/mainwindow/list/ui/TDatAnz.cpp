/*
 * Lets the user choose which fields the current view shows. The dialog builds one titled group of
 * check boxes per chooser group and ticks those whose field is in the given layout. Each second
 * number-part box is enabled only while its first box is ticked, and OK only while some box is
 * ticked. RunColumnChooser runs the dialog on the current view's layout and rebuilds that layout
 * from the ticked fields. It then shows the view, may align all layouts after asking, updates the
 * number-part flags, marks the data modified and refills the grid.
 */
#include "TDatAnz.h"

#include "ColumnLayoutRules.h"
#include "FieldCatalogue.h"
#include "ListHost.h"

#include "CollectionState.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

using FieldCatalogue::ChooserGroup;

namespace {

// The fields whose second box makes sense only with the first ticked.
constexpr std::pair<qint32, qint32> kPartners[] = {{4, 5}, {8, 9}};

// Gives the heading of each group box; any other group gets an empty title.
QString groupTitle(ChooserGroup group)
{
    switch (group) {
    case ChooserGroup::General: return QStringLiteral("Allgemeine Daten:");
    case ChooserGroup::Vehicle: return QStringLiteral("Zugmaschine:");
    case ChooserGroup::Trailer: return QString::fromUtf8("Anhänger/Auflieger:");
    default: return {};
    }
}

} // namespace

TDatAnz::TDatAnz(const ColumnLayout &layout, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DatAnz"));
    setWindowTitle(QString::fromUtf8("Bitte wählen Sie die anzuzeigenden Felder aus"));

    auto *content = new QWidget;
    auto *columns = new QHBoxLayout(content);
    for (ChooserGroup group : {ChooserGroup::General, ChooserGroup::Vehicle, ChooserGroup::Trailer}) {
        auto *box = new QGroupBox(groupTitle(group));
        auto *boxLayout = new QVBoxLayout(box);
        // Boxes follow the catalogue's chooser order filtered by group, so within a box the fields
        // keep that order.
        for (int id : FieldCatalogue::chooserOrder()) {
            if (FieldCatalogue::chooserGroup(id) != group)
                continue;
            auto *check = new QCheckBox(FieldCatalogue::chooserCaption(id));
            check->setObjectName(QStringLiteral("Feld%1").arg(id));
            // The field id is kept on the box as its "tag" property and as the key in m_boxes.
            check->setProperty("tag", id);
            m_boxes.insert(id, check);
            boxLayout->addWidget(check);
        }
        boxLayout->addStretch();
        columns->addWidget(box, 0, Qt::AlignTop);
    }

    auto *scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);

    m_ok = new QPushButton(QStringLiteral("OK"));
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Abbruch"));
    cancel->setObjectName(QStringLiteral("Abbruch"));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto *main = new QVBoxLayout(this);
    main->addWidget(scroll);
    main->addLayout(buttons);

    // Layout entries whose field has no box are ignored.
    for (const TZelle &z : layout) {
        if (QCheckBox *check = Box(z.FieldId))
            check->setChecked(true);
    }
    for (QCheckBox *check : std::as_const(m_boxes)) {
        // Every toggle rechecks partner enabling and the OK button.
        connect(check, &QCheckBox::toggled, this, [this] {
            UpdatePartners();
            UpdateOk();
        });
    }
    UpdatePartners();
    UpdateOk();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The starting size is the content hint plus the scroll bar width and 40 by 60 pixels of
    // margin, and is then capped to the screen.
    resize(content->sizeHint() + QSize(40 + scrollBar, 60));
    LimitHeightToScreen();
}

QCheckBox *TDatAnz::Box(qint32 fieldId) const
{
    return m_boxes.value(fieldId, nullptr);
}

QSet<qint32> TDatAnz::TickedFields() const
{
    QSet<qint32> ticked;
    for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it) {
        if (it.value()->isChecked())
            ticked.insert(it.key());
    }
    return ticked;
}

void TDatAnz::UpdatePartners()
{
    // Example: with field 4 unticked, box 5 is disabled but keeps its tick until accept clears it.
    for (auto [first, second] : kPartners)
        Box(second)->setEnabled(Box(first)->isChecked());
}

void TDatAnz::UpdateOk()
{
    m_ok->setEnabled(!TickedFields().isEmpty());
}

void TDatAnz::accept()
{
    // A second number part without its first one is no column.
    for (auto [first, second] : kPartners) {
        if (!Box(first)->isChecked())
            Box(second)->setChecked(false);
    }
    // With nothing ticked the dialog stays open.
    if (TickedFields().isEmpty())
        return;
    QDialog::accept();
}

void TDatAnz::LimitHeightToScreen()
{
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    // Keeps 30 pixels of the screen height free, but never shrinks the dialog below 100 pixels.
    const int available = screen->geometry().height() - 30;
    if (available < height())
        resize(width(), std::max(100, available));
}

bool RunColumnChooser(QWidget *parent, ListHost &host, CollectionState &collection)
{
    using namespace ColumnLayoutRules;
    DataFileViewState &state = host.ViewState();
    QSet<qint32> ticked;
    {
        // The dialog lives only in this block, so it is gone before the layout is rewritten.
        TDatAnz dialog(ViewLayout(state.CurrentCategory, state, collection), parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        ticked = dialog.TickedFields();
    }
    ColumnLayout &layout = ViewLayout(state.CurrentCategory, state, collection);
    layout = BuildChosenLayout(layout, ticked);
    // The view is redrawn with its new columns before the alignment question is asked.
    host.ShowCategory(state.CurrentCategory);
    if (AskAlignLayouts(host.AlignSettings(), state.LayoutQuestionAnswered,
                        [&host](const QString &q) { return host.AskYesNo(q); }))
        ApplyLayoutToAll(state.CurrentCategory, state, collection);
    // The number-part flags are recomputed whether or not the layouts were aligned.
    UpdateNumberPartFlags(state.DefaultLayout, host.LayoutMarks(), collection);
    host.SetModified(true);
    host.FillGrid();
    return true;
}
