#pragma once

#include "CollectionState.h"
#include "MessageBoxes.h"
#include "RecordFormPrompter.h"
#include "RunRecordForm.h"
#include "TAddressLists.h"
#include "TFensterEingabeFenster.h"
#include "THilfsDBLists.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// Drives the real record form in tests: answers its message boxes and
// child dialogs, acts once it is shown and reads its controls.
namespace FormDriver {

using Form = TFensterEingabeFenster;

class RecordingAnswerer : public MessageBoxes::Answerer
{
public:
    QMessageBox::StandardButton answer(QWidget *, MessageBoxes::Kind, const QString &text, QMessageBox::StandardButtons,
                                       QMessageBox::StandardButton) override
    {
        texts << text;
        return reply;
    }
    QStringList texts;
    QMessageBox::StandardButton reply = QMessageBox::No;
};

class FakePrompter : public RecordFormPrompter
{
public:
    int exec(QDialog &dialog) override
    {
        shown << dialog.metaObject()->className();
        return onExec ? onExec(dialog) : int(QDialog::Rejected);
    }
    QString choosePicture(QWidget *, const QString &, const QString &startFolder, const QString &, const QString &) override
    {
        startFolders << startFolder;
        return pictureAnswer;
    }
    QStringList shown, startFolders;
    QString pictureAnswer;
    std::function<int(QDialog &)> onExec;
};

// The form's surroundings: answered message boxes and child dialogs, value
// lists and an address book; the collection is cleared afterwards.
class FormFixture : public ::testing::Test
{
protected:
    void SetUp() override { MessageBoxes::setAnswerer(&answerer); }
    void TearDown() override
    {
        MessageBoxes::setAnswerer(nullptr);
        collection().Clear();
        collection().QueryMode = 3;
    }

    RecordFormContext context()
    {
        RecordFormContext ctx;
        ctx.AuxLists = &lists;
        ctx.AddressLists = &addresses;
        ctx.Prompter = &prompter;
        return ctx;
    }

    RecordingAnswerer answerer;
    FakePrompter prompter;
    THilfsDBLists lists;
    TAddressLists addresses;
};

// Runs `action` on the record form once it is shown modally.
inline void onShow(std::function<void(Form &)> action)
{
    QTimer::singleShot(0, [action] {
        auto *form = qobject_cast<Form *>(QApplication::activeModalWidget());
        if (!form) {
            ADD_FAILURE() << "record form not shown";
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
            return;
        }
        action(*form);
    });
}

template <class T = QWidget> T *child(Form &form, const char *name)
{
    T *w = form.findChild<T *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

inline bool shown(Form &form, const char *name) { return !child(form, name)->isHidden(); }
inline QString textIn(Form &form, const char *name)
{
    if (auto *e = qobject_cast<QLineEdit *>(child(form, name)))
        return e->text();
    return child<QComboBox>(form, name)->currentText();
}
inline void click(Form &form, const char *name) { child<QPushButton>(form, name)->click(); }

inline void focus(QWidget *w, QEvent::Type type)
{
    QFocusEvent event(type, Qt::TabFocusReason);
    QApplication::sendEvent(w, &event);
}

// Enters an edit, types the text and leaves it again.
inline void typeAndLeave(Form &form, const char *name, const QString &text)
{
    QWidget *w = child(form, name);
    focus(w, QEvent::FocusIn);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(text);
    else
        static_cast<QComboBox *>(w)->setEditText(text);
    focus(w, QEvent::FocusOut);
}

// The edit a person types into: the box's own line edit for a list box.
inline QLineEdit *editOf(QWidget *w)
{
    if (auto *box = qobject_cast<QComboBox *>(w))
        return box->lineEdit();
    return static_cast<QLineEdit *>(w);
}

// Key presses that carry the characters, beyond ASCII too.
inline void typeText(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// Focuses the field and types over its text.
inline void typeInto(Form &form, const char *name, const QString &text)
{
    QLineEdit *edit = editOf(child(form, name));
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    typeText(edit, text);
}

enum class Finish { Enter, Click };

inline void finish(Form &form, Finish how)
{
    if (how == Finish::Enter)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    else
        QTest::mouseClick(child<QPushButton>(form, "EingabeOk"), Qt::LeftButton);
}

} // namespace FormDriver
