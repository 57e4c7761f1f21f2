#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Karvelo"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Karvelo"));
    window.show();
    return app.exec();
}
