#include "WindowManagerAnswer.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace WindowManagerAnswer {

namespace {

// A window manager answers at once, a very busy machine permitting; one
// that has not after this long, in ms, is gone or does not follow the
// convention.
constexpr int AnswerWait = 30000;

// One question: catches the ConfigureNotify that the window manager sends
// itself (the X server's own ones are not answers) and hands it on once
// the program has taken in the events that came before it.
class Question : public QObject, public QAbstractNativeEventFilter
{
public:
    Question(QObject &receiver, xcb_window_t window, Answered answered)
        : QObject(&receiver)
        , m_window(window)
        , m_answered(std::move(answered))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
        QTimer::singleShot(AnswerWait, this, [this] { finish(); });
    }
    ~Question() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    // The question's request number, known once it is sent.
    void asked(unsigned int sequence)
    {
        m_question = uint16_t(sequence);
        m_asked = true;
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (m_answer || type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        const bool sentByAClient = event->response_type & 0x80;
        if (!sentByAClient || (event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY)
            return false;
        const auto *configure = static_cast<const xcb_configure_notify_event_t *>(message);
        // An event carries the number of the last request of this program
        // that the X server had handled; one sent before the question was
        // handled is no answer to it.
        const auto sinceQuestion = uint16_t(configure->sequence - m_question);
        if (configure->window != m_window || !m_asked || sinceQuestion >= 0x8000)
            return false;
        m_answer = QPoint(configure->x, configure->y);
        // Queued: the events read before the answer reach their windows
        // first.
        QTimer::singleShot(0, this, [this] { finish(); });
        return false;
    }

private:
    void finish()
    {
        if (!m_answered)
            return;
        const Answered answered = std::move(m_answered);
        m_answered = nullptr;
        deleteLater();
        answered(m_answer);
    }

    xcb_window_t m_window;
    uint16_t m_question = 0;
    bool m_asked = false;
    Answered m_answered;
    std::optional<QPoint> m_answer;
};

} // namespace

bool ask(const QWindow &window, QObject &receiver, Answered answered)
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window.handle())
        return false;
    const auto id = static_cast<xcb_window_t>(window.winId());
    auto *question = new Question(receiver, id, std::move(answered));
    const uint32_t unchangedBorder = 0;
    question->asked(xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_BORDER_WIDTH, &unchangedBorder).sequence);
    xcb_flush(connection);
    return true;
}

} // namespace WindowManagerAnswer
