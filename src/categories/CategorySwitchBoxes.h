#pragma once

#include <QList>
#include <QString>

// The check boxes of the category dialog that edit field switches: their
// page, caption and which boxes or caption edits they enable, and the query
// mode's gate over 22 of them.
namespace CategorySwitchBoxes {

enum Page { General = 0, Vehicle = 1, Trailer = 2 };

struct Box
{
    QString name;     // objectName and switch name ("KPreis")
    QString caption;
    Page page;
    int switchIndex;
    bool alwaysDisabled;
    // The box whose check enables this one; empty for none.
    QString parent;
};

// Every switch box, page by page in the dialog's order.
const QList<Box> &All();

// Name of the caption edit a box enables ("KZZusatz3" -> "KZZusatz3B"),
// empty for boxes without one.
QString CaptionEditOf(const QString &boxName);
// Index 0..21 into the category's captions for a caption edit or its box;
// -1 for other names.
int CaptionIndexOf(const QString &name);

// Whether the query mode lets the box be used: true for boxes outside the
// gate and for modes other than 1 and 2.
bool GateAllows(int queryMode, const QString &boxName);
// The 22 gated boxes.
const QList<QString> &GatedBoxes();

} // namespace CategorySwitchBoxes
