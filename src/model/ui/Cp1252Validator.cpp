#include "Cp1252Validator.h"

#include "Cp1252Codec.h"
#include "MessageBoxes.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace {

bool keepable(QChar c)
{
    return Cp1252Codec::unencodable(QString(c)).isEmpty();
}

// The first character the code page lacks, or a null character.
QChar firstRefused(const QString &text)
{
    const QString refused = Cp1252Codec::unencodable(text);
    return refused.isEmpty() ? QChar() : refused.front();
}

} // namespace

Cp1252Validator::Cp1252Validator(QWidget *owner)
    : QValidator(owner)
    , m_owner(owner)
{
}

QValidator::State Cp1252Validator::validate(QString &input, int &) const
{
    const QChar refused = firstRefused(input);
    if (!refused.isNull()) {
        tell(m_owner, refused);
        return Invalid;
    }
    return Acceptable;
}

void Cp1252Validator::guard(QPlainTextEdit *edit)
{
    QObject::connect(edit->document(), &QTextDocument::contentsChange, edit, [edit](int position, int, int added) {
        if (added <= 0)
            return;
        QTextDocument *document = edit->document();
        QChar refused;
        // Backwards, so that removing one leaves the positions before it.
        for (int at = position + added - 1; at >= position; --at) {
            const QChar c = document->characterAt(at);
            // Paragraph ends are the document's own line breaks.
            if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || keepable(c))
                continue;
            refused = c;
            QTextCursor cursor(document);
            cursor.setPosition(at);
            cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        if (!refused.isNull())
            tell(edit, refused);
    });
}

QString Cp1252Validator::refusalText(QChar c)
{
    const QString code = QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    return QStringLiteral("Das Zeichen \u201E%1\u201C (U+%2) kann Karvelo nicht speichern. Es wird nicht übernommen.")
        .arg(c)
        .arg(code);
}

void Cp1252Validator::tell(QWidget *owner, QChar c)
{
    // After the key press, so that the box does not open inside the edit's
    // own handling of it; also when the edit's window has closed since.
    QTimer::singleShot(0, qApp, [parent = QPointer<QWidget>(owner), c] {
        MessageBoxes::show(parent ? parent->window() : nullptr, BeepKind::Stop, MessageBoxes::Kind::Error,
                           refusalText(c), QMessageBox::Ok);
    });
}
