/*
 * Imports a data file of the sibling railway program as a new collection, keeping only the
 * articles of its "AUTOS" category. LoadSiblingFile opens the file, and checkHeader reads the
 * magic and the password block while putting the collection's key and password back afterwards.
 * Only an accepted header leads to fileNew. After that the header's key and password are
 * installed, and readBody reads the currency, default scale, view values, categories, records and
 * notes in file order through a BodyReader that notes any short read. keepCars then drops every
 * other article, and FileVersionScope holds the file's format in the shared collection state while
 * the body is read.
 */
#include "SiblingImport.h"

#include "AsciiCase.h"
#include "Clock.h"
#include "CollectionCurrency.h"
#include "CollectionState.h"
#include "DataFileCommands.h"
#include "DataFileHost.h"
#include "FilePassword.h"
#include "PasswordBlock.h"
#include "ProgramTexts.h"
#include "ReadableFile.h"
#include "Scrambling.h"
#include "StreamReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <new>
#include <optional>

namespace SiblingImportTexts {
const QString EndedEarly = QStringLiteral(
    "Die Datei endet vorzeitig; sie ist unvollständig oder beschädigt. Es wurden nur %1 Artikel übernommen.");
const QString OutOfMemory = QStringLiteral(
    "Für das Einlesen der Datei reicht der Arbeitsspeicher nicht aus. Es wurden keine Artikel übernommen.");
const QString Failed = QStringLiteral(
    "Beim Einlesen der Datei ist ein unerwarteter Fehler aufgetreten. Es wurden keine Artikel übernommen.");
} // namespace SiblingImportTexts

namespace {

// These are the values FileVersionScope puts into FileVersion while reading; a Header format of 0
// means neither magic matched.
constexpr quint16 Format170 = 170;
constexpr quint16 Format300 = 300;

enum class HeaderStatus { Accepted, NotASiblingFile, PasswordRefused, Damaged };

// What the magic and the password block said, with the key and password
// they gave.
struct Header
{
    // Damaged is the default, so a file that ends after the magic, before the password block's
    // kind, is reported as damaged.
    HeaderStatus status = HeaderStatus::Damaged;
    quint16 format = 0;
    int key = 0;
    QByteArray password;
};

// Reads the magic and the password block, asking for the password, and
// leaves the current key and the collection's password as they were.
Header checkHeader(StreamReader &in, DataFileHost &host)
{
    Header header;
    QByteArray magic;
    // A file shorter than the magic keeps format 0 and is treated like one with a wrong magic.
    if (in.readRaw(SiblingFileMagic::Size, magic)) {
        if (magic == QByteArray(SiblingFileMagic::Format300, SiblingFileMagic::Size))
            header.format = Format300;
        else if (magic == QByteArray(SiblingFileMagic::Format170, SiblingFileMagic::Size))
            header.format = Format170;
    }
    if (header.format == 0) {
        header.status = HeaderStatus::NotASiblingFile;
        return header;
    }
    quint16 kind = 0;
    if (!in.readUInt16(kind))
        return header;

    CollectionState &state = collection();
    const ScrambleKeyGuard keepKey;
    const QByteArray keptPassword = state.FilePassword;
    // Cleared so that whatever state.FilePassword holds after the check comes from this file's
    // block alone; it is copied into the header before the kept password returns.
    state.FilePassword.clear();
    switch (CheckPasswordBlock(in, kind, host)) {
    case PasswordCheck::Passed: header.status = HeaderStatus::Accepted; break;
    case PasswordCheck::Failed: header.status = HeaderStatus::PasswordRefused; break;
    case PasswordCheck::Damaged: header.status = HeaderStatus::Damaged; break;
    }
    header.key = CurrentScrambleKey();
    header.password = state.FilePassword;
    state.FilePassword = keptPassword;
    return header;
}

// Reading goes on after the end of the file with nothing; this notes it.
class BodyReader
{
public:
    BodyReader(StreamReader &in, DataFileHost &host) : m_in(in), m_host(host) {}

    bool endedEarly() const { return m_endedEarly; }

    // Passes the read result through and latches m_endedEarly, so a later successful read cannot
    // hide an earlier short one.
    bool ok(bool read)
    {
        m_endedEarly = m_endedEarly || !read;
        return read;
    }

    // Categories until the marker behind one is not MarkerNext; the number
    // of the last one named "AUTOS", if any.
    std::optional<qint32> readCategories()
    {
        std::optional<qint32> autos;
        TKategorie working;
        // One TKategorie is reused for every category; only the number of one named "AUTOS" is
        // kept, and a later such category replaces an earlier one.
        for (;;) {
            if (!ok(working.LoadOldFromStream(m_in)))
                return autos;
            if (AsciiCase::upper(working.Name) == "AUTOS")
                autos = working.KatNummer;
            quint16 marker = MarkerEnd;
            // A failed marker read counts as ended early, while any marker other than MarkerNext
            // ends the list normally.
            if (!ok(m_in.readUInt16(marker)) || marker != MarkerNext)
                return autos;
        }
    }

    void readRecords()
    {
        CollectionState &state = collection();
        quint16 marker = MarkerEnd;
        if (!ok(m_in.readUInt16(marker)))
            return;
        // Each record is preceded by MarkerNext, and each one steps the progress once.
        while (marker == MarkerNext) {
            m_host.StepProgress();
            PDaten record = state.AppendRecord(std::make_unique<TDaten>());
            record->LoadOldFromStream(m_in.device());
            if (!ok(m_in.readUInt16(marker)))
                return;
        }
    }

    // One note stream per record, in file order.
    void readNotes()
    {
        // One note per record in list order; a short read stops the walk, and later records keep
        // no note.
        for (PDaten r = collection().RecordListHead; r && !m_endedEarly; r = r->GetNext()) {
            m_host.StepProgress();
            ok(m_in.readString(r->EnsureText().Text));
        }
    }

private:
    StreamReader &m_in;
    DataFileHost &m_host;
    bool m_endedEarly = false;
};

// Keeps the articles of the "AUTOS" category, now category 1.
void keepCars(std::optional<qint32> autos, double now, const QByteArray &defaultScale)
{
    CollectionState &state = collection();
    PDaten r = state.RecordListHead;
    while (r) {
        // next is taken before RemoveRecord, so the walk survives removing r.
        const PDaten next = r->GetNext();
        // Without an "AUTOS" category, every article is removed.
        if (autos && r->Kategorie == *autos) {
            r->Kategorie = 1;
            r->Erstellt = now;
            r->Geaendert = now;
            r->SetMassstab(defaultScale);
        } else {
            state.RemoveRecord(r);
        }
        r = next;
    }
    // Reset to the head because the old first record may have been removed.
    state.FirstRecord = state.RecordListHead;
}

enum class BodyStatus { Loaded, EndedEarly, Damaged, OutOfMemory, Failed };

// Rows 4 to 15 of the file, behind the password block. Damaged when the
// currency or the default scale is missing.
BodyStatus readBody(StreamReader &in, DataFileHost &host, quint16 format, double now)
{
    CollectionState &state = collection();
    // Installs through the host the password the header check left, before any of the body is
    // read.
    SetFilePassword(state.FilePassword, &host);

    QByteArray currency;
    QByteArray defaultScale;
    // Only these two strings make the body Damaged; later short reads are noted by BodyReader
    // while reading goes on.
    if (!in.readString(currency) || !in.readString(defaultScale))
        return BodyStatus::Damaged;
    state.Currency = StoredCurrency(currency);

    BodyReader body(in, host);
    qint32 unused = 0;
    qint32 count = 0;
    body.ok(in.readInt32(unused));
    body.ok(in.readInt32(count));
    // The count only sizes the progress display; keep it to what the file could hold.
    const qint64 plausible = std::clamp<qint64>(count, 0, std::min<qint64>(in.bytesLeft(), 1 << 28));
    host.SetProgressText(ProgramTexts::LoadingProgress);
    // Two steps per article, one in readRecords and one in readNotes, plus room for the fixed
    // steps.
    host.SetProgressMax(static_cast<qint32>(2 * plausible + 3));
    host.SetProgress(1);

    DataFileViewState &view = host.ViewState();
    if (format == Format300) {
        // Only format 300 stores the highest inventory number.
        qint32 highest = 0;
        if (body.ok(in.readInt32(highest)))
            view.HighestInventoryNumber = highest;
    }
    ColumnLayout dropped;
    // The column layout is read only to move past it.
    body.ok(LoadLayoutForward(in, dropped));

    const std::optional<qint32> autos = body.readCategories();
    host.StepProgress();

    // These fields are read only to reach the categories' end and the records; their values are
    // dropped.
    body.ok(in.readInt32(unused));
    view.CurrentCategory = 1;
    quint8 byte = 0;
    body.ok(in.readByte(byte));
    for (int i = 0; i < 3; ++i)
        body.ok(in.readInt32(unused));

    // Emptied first so the appended records are only this file's.
    state.ClearRecords();
    body.readRecords();
    body.readNotes();
    keepCars(autos, now, defaultScale);

    // The host's category controls are rebuilt only once its first activation is done.
    if (host.FirstActivationDone()) {
        host.ClearCategoryControls();
        host.BuildCategoryControls();
        host.UpdateNumberPartFlags();
        host.FindNewCategories();
        if (state.RecordCount() > 0) {
            host.EnableDataCommands();
            host.ShowCategory(view.CurrentCategory);
        }
    }
    // Ended early still keeps the records that were read.
    return body.endedEarly() ? BodyStatus::EndedEarly : BodyStatus::Loaded;
}

// Sets the reading format and leaves 120 behind, whatever happens.
class FileVersionScope
{
public:
    // The destructor runs on return and on an exception, so FileVersion goes back to
    // FileFormat::Current even when readBody throws.
    explicit FileVersionScope(quint16 reading) { collection().FileVersion = reading; }
    ~FileVersionScope() { collection().FileVersion = FileFormat::Current; }
    FileVersionScope(const FileVersionScope &) = delete;
    FileVersionScope &operator=(const FileVersionScope &) = delete;
};

// Tells why a file was refused.
void reportRefusal(HeaderStatus status, const QString &path, DataFileHost &host)
{
    // Accepted shows nothing; LoadSiblingFile only calls this for refused files.
    switch (status) {
    case HeaderStatus::Accepted:
        break;
    case HeaderStatus::NotASiblingFile:
        host.ShowMessage(HostMessage::ErrorAbort, ProgramTexts::NotARailwayFile);
        break;
    case HeaderStatus::PasswordRefused:
        host.ShowMessage(HostMessage::ErrorOk, DataFileTexts::WrongPassword);
        break;
    case HeaderStatus::Damaged:
        host.ShowMessage(HostMessage::ErrorOk, DataFileTexts::DamagedFile.arg(QDir::toNativeSeparators(path)));
        break;
    }
}

} // namespace

bool LoadSiblingFile(const QString &path, DataFileHost &host, const std::function<void()> &fileNew)
{
    // Taken once, so every kept article gets the same created and changed stamp.
    const double now = Clock::now();
    QFile file;
    QString reason;
    if (!ReadableFile::open(file, path, &reason)) {
        host.ShowMessage(HostMessage::ErrorOk, CannotOpenFileMessage(path, reason));
        return false;
    }
    StreamReader in(file);
    // Runs before fileNew, so a refused file leaves the open collection untouched.
    const Header header = checkHeader(in, host);
    if (header.status != HeaderStatus::Accepted) {
        reportRefusal(header.status, path, host);
        return false;
    }

    // Accepted: only now does the open collection give way to a new one.
    if (fileNew)
        fileNew();
    CollectionState &state = collection();
    BodyStatus status = BodyStatus::Damaged;
    // A read that fails part-way keeps none of the articles read so far.
    try {
        const QFileInfo info(path);
        state.DataFileName = info.completeBaseName();
        state.PictureFolder = PictureFolderOf(path, state.DataFileName);
        host.ClearPreviousPictureFolder();
        // Installed only after fileNew, because checkHeader put the previous key and password
        // back.
        SetKey(header.key);
        state.FilePassword = header.password;
        FileVersionScope version(header.format);
        status = readBody(in, host, header.format, now);
    } catch (const std::bad_alloc &) {
        status = BodyStatus::OutOfMemory;
    } catch (...) {
        status = BodyStatus::Failed;
    }
    file.close();
    host.SetProgressText(QString());
    // Damaged, OutOfMemory and Failed empty the collection, while EndedEarly keeps what was read.
    if (status == BodyStatus::Damaged || status == BodyStatus::OutOfMemory || status == BodyStatus::Failed) {
        // Nothing of a file that was not read whole stays, its password neither.
        state.ClearRecords();
        SetFilePassword(QByteArray(), &host);
        host.ShowMessage(HostMessage::ErrorOk, status == BodyStatus::OutOfMemory ? SiblingImportTexts::OutOfMemory
                                               : status == BodyStatus::Failed
                                                   ? SiblingImportTexts::Failed
                                                   : DataFileTexts::DamagedFile.arg(QDir::toNativeSeparators(path)));
    } else if (status == BodyStatus::EndedEarly) {
        host.ShowMessage(HostMessage::ErrorOk, SiblingImportTexts::EndedEarly.arg(state.RecordCount()));
    }

    // Every accepted file, read whole or not, ends unnamed, marked modified and with no category
    // shown, and returns true; only a refused header returns false.
    host.SetFileName(QString());
    state.FileNameSet = 0;
    host.ShowCategory(ViewNone);
    host.SetModified(true);
    state.FileVersion = FileFormat::Current;
    return true;
}
