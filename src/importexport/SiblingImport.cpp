#include "SiblingImport.h"

#include "AsciiCase.h"
#include "Clock.h"
#include "CollectionState.h"
#include "Cp1252Codec.h"
#include "DataFileCommands.h"
#include "DataFileHost.h"
#include "FilePassword.h"
#include "ImportValues.h"
#include "PasswordBlock.h"
#include "ProgramTexts.h"
#include "RegionalSettings.h"
#include "Scrambling.h"
#include "StreamReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

constexpr quint16 Format170 = 170;
constexpr quint16 Format300 = 300;

QByteArray systemCurrency()
{
    return Cp1252Codec::fromUnicode(RegionalSettings::current().currencySymbol).left(4);
}

// Categories until the marker behind one is not MarkerNext; the number of
// the last one named "AUTOS", if any.
std::optional<qint32> readCategories(StreamReader &in)
{
    std::optional<qint32> autos;
    TKategorie working;
    for (;;) {
        if (!working.LoadOldFromStream(in))
            return autos;
        if (AsciiCase::upper(working.Name) == "AUTOS")
            autos = working.KatNummer;
        quint16 marker = MarkerEnd;
        if (!in.readUInt16(marker) || marker != MarkerNext)
            return autos;
    }
}

void readRecords(StreamReader &in, DataFileHost &host)
{
    CollectionState &state = collection();
    quint16 marker = MarkerEnd;
    if (!in.readUInt16(marker))
        return;
    while (marker == MarkerNext) {
        host.StepProgress();
        PDaten record = state.AppendRecord(std::make_unique<TDaten>());
        record->LoadOldFromStream(in.device());
        if (!in.readUInt16(marker))
            return;
    }
}

void readNotes(StreamReader &in, DataFileHost &host)
{
    for (PDaten r = collection().RecordListHead; r; r = r->GetNext()) {
        host.StepProgress();
        r->EnsureText().LoadFromStream(in.device());
    }
}

// Keeps the articles of the "AUTOS" category, now category 1.
void keepCars(std::optional<qint32> autos, double now, const QByteArray &defaultScale)
{
    CollectionState &state = collection();
    PDaten r = state.RecordListHead;
    while (r) {
        const PDaten next = r->GetNext();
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
    state.FirstRecord = state.RecordListHead;
}

// Rows 4 to 15 of the file, behind the password block. False when the
// currency or the default scale is missing.
bool readBody(StreamReader &in, DataFileHost &host, quint16 format, double now)
{
    CollectionState &state = collection();
    SetFilePassword(state.FilePassword, &host);

    QByteArray currency;
    QByteArray defaultScale;
    if (!in.readString(currency) || !in.readString(defaultScale))
        return false;
    state.Currency = currency.left(4);
    if (state.Currency == "?")
        state.Currency = systemCurrency();

    qint32 unused = 0;
    qint32 count = 0;
    in.readInt32(unused);
    in.readInt32(count);
    // The count only sizes the progress display; keep it to what the file could hold.
    const qint64 plausible = std::clamp<qint64>(count, 0, std::min<qint64>(in.bytesLeft(), 1 << 28));
    host.SetProgressText(ProgramTexts::LoadingProgress);
    host.SetProgressMax(static_cast<qint32>(2 * plausible + 3));
    host.SetProgress(1);

    DataFileViewState &view = host.ViewState();
    if (format == Format300) {
        qint32 highest = 0;
        if (in.readInt32(highest))
            view.HighestInventoryNumber = highest;
    }
    ColumnLayout dropped;
    LoadLayoutForward(in, dropped);

    const std::optional<qint32> autos = readCategories(in);
    host.StepProgress();

    in.readInt32(unused);
    view.CurrentCategory = 1;
    quint8 byte = 0;
    in.readByte(byte);
    for (int i = 0; i < 3; ++i)
        in.readInt32(unused);

    state.ClearRecords();
    readRecords(in, host);
    readNotes(in, host);
    keepCars(autos, now, defaultScale);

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
    return true;
}

// Sets the reading format and leaves 120 behind, whatever happens.
class FileVersionScope
{
public:
    explicit FileVersionScope(quint16 reading) { collection().FileVersion = reading; }
    ~FileVersionScope() { collection().FileVersion = FileFormat::Current; }
    FileVersionScope(const FileVersionScope &) = delete;
    FileVersionScope &operator=(const FileVersionScope &) = delete;
};

} // namespace

SiblingReadStatus ReadSiblingFile(QIODevice &device, DataFileHost &host, double now)
{
    CollectionState &state = collection();
    StreamReader in(device);
    QByteArray magic;
    quint16 format = 0;
    if (in.readRaw(SiblingFileMagic::Size, magic)) {
        if (magic == QByteArray(SiblingFileMagic::Format300, SiblingFileMagic::Size))
            format = Format300;
        else if (magic == QByteArray(SiblingFileMagic::Format170, SiblingFileMagic::Size))
            format = Format170;
    }
    if (format == 0) {
        state.FileVersion = FileFormat::Current;
        return SiblingReadStatus::NotASiblingFile;
    }
    FileVersionScope version(format);

    quint16 kind = 0;
    if (!in.readUInt16(kind))
        return SiblingReadStatus::Damaged;
    switch (CheckPasswordBlock(in, kind, host)) {
    case PasswordCheck::Passed:
        break;
    case PasswordCheck::Failed:
        return SiblingReadStatus::PasswordRefused;
    case PasswordCheck::Damaged:
        return SiblingReadStatus::Damaged;
    }
    return readBody(in, host, format, now) ? SiblingReadStatus::Loaded : SiblingReadStatus::Damaged;
}

bool LoadSiblingFile(const QString &path, DataFileHost &host, const std::function<void()> &fileNew)
{
    const double now = Clock::now();
    if (fileNew)
        fileNew();
    CollectionState &state = collection();

    const QFileInfo info(path);
    state.DataFileName = info.completeBaseName();
    state.PictureFolder = info.absolutePath() + QLatin1Char('/') + state.DataFileName + QLatin1Char('/');
    host.ClearPreviousPictureFolder();
    state.FilePassword.clear();

    SiblingReadStatus status = SiblingReadStatus::Damaged;
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (opened)
        status = ReadSiblingFile(file, host, now);
    file.close();

    bool usable = true;
    if (!opened) {
        host.ShowMessage(HostMessage::ErrorOk, DataFileTexts::CannotOpen.arg(QDir::toNativeSeparators(path)));
        usable = false;
    } else if (status == SiblingReadStatus::NotASiblingFile) {
        host.ShowMessage(HostMessage::ErrorAbort, ProgramTexts::NotARailwayFile);
    } else if (status == SiblingReadStatus::PasswordRefused) {
        host.ShowMessage(HostMessage::ErrorOk, DataFileTexts::WrongPassword);
        host.ShowCategory(ViewNone);
        host.DisableDataCommands();
        host.ClearCategoryControls();
    } else if (status == SiblingReadStatus::Damaged) {
        host.ShowMessage(HostMessage::ErrorOk, DataFileTexts::DamagedFile.arg(QDir::toNativeSeparators(path)));
        usable = false;
    }
    if (status != SiblingReadStatus::Loaded) {
        // Nothing of a refused or broken file stays, its password neither.
        state.ClearRecords();
        SetFilePassword(QByteArray(), &host);
    }

    host.SetProgressText(QString());
    host.SetFileName(QString());
    state.FileNameSet = 0;
    host.ShowCategory(ViewNone);
    host.SetModified(true);
    state.FileVersion = FileFormat::Current;
    return usable;
}
