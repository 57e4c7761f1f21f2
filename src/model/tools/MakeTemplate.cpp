/*
 * Builds the template collection and writes its bytes to the single path given on the command
 * line.
 */
#include "NormalTemplate.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

// Writes the new-collection template beside the program at build time.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Exit code 2 means wrong usage; 1 means the build or the write failed.
    if (argc != 2) {
        std::fprintf(stderr, "usage: karvelo_make_template <normal.kvv>\n");
        return 2;
    }
    // An empty result is how the builder reports failure.
    const QByteArray bytes = BuildNormalTemplate();
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes) != bytes.size() || !file.flush()) {
        std::fprintf(stderr, "karvelo_make_template: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
