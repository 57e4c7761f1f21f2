/*
 * Checks how a tool's command line is split into a program and its arguments, and how a tool's
 * command is looked up by name.
 */
#include "ToolCommandLine.h"

#include <gtest/gtest.h>

namespace {

// One line to split, together with the program and arguments it must give.
struct SplitCase
{
    const char *line;
    const char *program;
    QStringList arguments;
};

TEST(ToolCommandLine, SplitsLikeAWindowsProgram)
{
    // In the program name a backslash before the closing quote stays. In arguments a backslash
    // before a quote gives a literal quote, and doubled quotes inside quotes give one quote. Shell
    // signs such as ; | $ stay plain text.
    const SplitCase cases[] = {
        {"", "", {}},
        {"   \t ", "", {}},
        {"gimp", "gimp", {}},
        {"  gimp   bild.png  ", "gimp", {"bild.png"}},
        {"\"/opt/Mein Programm/run\" a b", "/opt/Mein Programm/run", {"a", "b"}},
        {"\"C:\\Programme\\Tool\\\" x", "C:\\Programme\\Tool\\", {"x"}},
        {"\"offen bis zum Ende", "offen bis zum Ende", {}},
        {"p \"zwei Worte\" drei", "p", {"zwei Worte", "drei"}},
        {"p a\"b c\"d", "p", {"ab cd"}},
        {"p \"\"", "p", {""}},
        {"p \"sag \"\"hallo\"\"\"", "p", {"sag \"hallo\""}},
        {"p \\\"x\\\"", "p", {"\"x\""}},
        {"p C:\\Ordner\\ \"D:\\Ordner\\\\\"", "p", {"C:\\Ordner\\", "D:\\Ordner\\"}},
        {"p a;rm -rf $HOME|x", "p", {"a;rm", "-rf", "$HOME|x"}},
    };
    for (const SplitCase &c : cases) {
        const ToolCommand command = SplitToolCommandLine(QString::fromUtf8(c.line));
        EXPECT_EQ(command.program, QString::fromUtf8(c.program)) << c.line;
        EXPECT_EQ(command.arguments, c.arguments) << c.line;
    }
}

TEST(ToolCommandLine, LooksUpTheFirstToolOfAnEqualNameWithoutRegardToCase)
{
    // Names compare without regard to case and the first match wins. An empty command and a
    // missing name both give an empty string, and ToolName stops at the first =.
    const QStringList tools{"Editor=kate notiz.txt", "Rechner=kcalc", "editor=gedit", "Leer="};
    EXPECT_EQ(ToolCommandFor(tools, "EDITOR"), "kate notiz.txt");
    EXPECT_EQ(ToolCommandFor(tools, "rechner"), "kcalc");
    EXPECT_EQ(ToolCommandFor(tools, "Leer"), "");
    EXPECT_EQ(ToolCommandFor(tools, "Fehlt"), "");
    EXPECT_EQ(ToolName("Bild=gimp a=b"), "Bild");
}

} // namespace
