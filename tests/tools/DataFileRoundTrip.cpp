// Reads a collection file through the model and writes it back with the
// writer in the format it was read in (the answer "No" to the question about
// the current format). Reviewers use it on files made elsewhere; the test
// suite uses --check, which fails unless the written bytes equal the read.
//
//   karvelo_datafile_roundtrip [--check] [--password <text>] <input> [<output>]

#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DataFile.h"
#include "SilentDataFileHost.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: karvelo_datafile_roundtrip [--check] [--password <text>] <input> [<output>]\n");
    return 2;
}

const char *statusText(DataFileReadStatus status)
{
    switch (status) {
    case DataFileReadStatus::Loaded: return "loaded";
    case DataFileReadStatus::Recovered: return "damaged, readable articles taken";
    case DataFileReadStatus::NotADataFile: return "not a collection file";
    case DataFileReadStatus::PasswordRefused: return "password refused";
    case DataFileReadStatus::Damaged: return "damaged";
    }
    return "?";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Drops the program name. Options and file names may come in any order; the first file name is
    // the input and the second is the output.
    QStringList args = app.arguments().mid(1);
    SilentDataFileHost host;
    bool check = false;
    QStringList files;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--check")) {
            check = true;
        } else if (arg == QLatin1String("--password")) {
            if (args.isEmpty())
                return usage();
            // The host takes the password as CP1252 bytes, converted from the command-line text,
            // and is told that one was given.
            host.password = Cp1252Codec::fromUnicode(args.takeFirst());
            host.hasPassword = true;
        } else {
            files << arg;
        }
    }
    // One or two files are allowed, and without --check an output file is required. For example,
    // "--check in.dat" runs, while "in.dat" alone prints the usage.
    if (files.isEmpty() || files.size() > 2 || (!check && files.size() != 2))
        return usage();

    QFile input(files[0]);
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(files[0]));
        return 1;
    }
    // Keeps the raw bytes so that --check can compare them with the written ones; the reader gets
    // an in-memory copy instead of the file.
    const QByteArray original = input.readAll();
    QBuffer in;
    in.setData(original);
    in.open(QIODevice::ReadOnly);
    const DataFileReadResult result = ReadDataFile(in, host);
    // The reader fills the shared collection state, and both the summary line and the writer read
    // from it afterwards.
    const CollectionState &c = collection();
    std::printf("%s: %s, format %d%s, %d categories, %d articles, password kind %d\n", qPrintable(files[0]),
                statusText(result.status), int(c.FileVersion), result.isTemplate ? " (template)" : "",
                int(c.Categories.size()), c.RecordCount(), int(c.PasswordKind));
    // Every status other than Loaded, including Recovered, stops here with exit code 1, after the
    // summary has been printed.
    if (result.status != DataFileReadStatus::Loaded)
        return 1;

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // A template is written back as a template and a data file as a data file, so the kind matches
    // the input.
    if (!WriteDataFile(out, host, result.isTemplate ? DataFileKind::Template : DataFileKind::Data)) {
        std::fprintf(stderr, "writing failed\n");
        return 1;
    }
    if (files.size() == 2) {
        QFile output(files[1]);
        // A failed open, a short write or a failed flush each count as failure.
        if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) || output.write(out.data()) != out.size()
            || !output.flush()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(files[1]));
            return 1;
        }
    }
    // This comparison runs after the output file has been written, so bytes that differ are still
    // saved for inspection.
    if (check && out.data() != original) {
        std::fprintf(stderr, "written bytes differ from the file read\n");
        return 1;
    }
    return 0;
}
