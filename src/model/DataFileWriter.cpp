#include "DataFile.h"

#include "CollectionState.h"
#include "DataFileHost.h"
#include "Scrambling.h"
#include "StreamWriter.h"
#include "TText.h"

namespace {

// The password block: the check copy is the password scrambled under its
// own key. From here on every string uses that key.
void writePasswordBlock(StreamWriter &out, quint16 kind, const QByteArray &password)
{
    out.writeUInt16(kind);
    if (kind == PasswordKinds::None) {
        SetKey(0);
        return;
    }
    const int key = SetPassword(password);
    const QByteArray copy = EncodeString(password);
    if (kind == PasswordKinds::Older) {
        out.writeInt32(static_cast<qint32>(copy.size()));
        out.writeInt32(key);
    }
    out.writeRaw(copy);
}

void writeCategories(StreamWriter &out, const CollectionState &state)
{
    bool first = true;
    for (const auto &category : state.Categories) {
        if (!first)
            out.writeUInt16(MarkerNext);
        first = false;
        category->SaveToStream(out);
    }
    out.writeUInt16(MarkerEnd);
}

} // namespace

bool WriteDataFile(QIODevice &device, DataFileHost &host, DataFileKind kind)
{
    CollectionState &state = collection();
    const DataFileViewState &view = host.ViewState();
    const bool current = state.FileVersion >= FileFormat::Current;
    StreamWriter out(device);

    const bool isTemplate = kind == DataFileKind::Template;
    const char *magic = current ? (isTemplate ? DataFileMagic::Template120 : DataFileMagic::Data120)
                                : (isTemplate ? DataFileMagic::Template100 : DataFileMagic::Data100);
    out.writeRaw(QByteArray(magic, DataFileMagic::Size));

    // A kind without a password would lock the file for good: every typed
    // password would fail the check against an empty copy.
    quint16 passwordKind = state.PasswordKind;
    if (state.FilePassword.isEmpty())
        passwordKind = PasswordKinds::None;
    writePasswordBlock(out, passwordKind, state.FilePassword);

    qint32 recordCount = 0;
    for (PDaten p = state.RecordListHead; p; p = p->GetNext())
        ++recordCount;

    out.writeString(state.Currency);
    out.writeInt32(state.QueryMode);
    out.writeInt32(recordCount);
    if (current)
        out.writeInt32(view.HighestInventoryNumber);

    SaveLayoutForward(out, view.DefaultLayout);
    writeCategories(out, state);
    host.StepProgress();

    out.writeInt32(view.CurrentCategory == ViewAllArticles ? -1 : view.CurrentCategory);
    out.writeByte(view.LayoutQuestionAnswered);
    for (qint32 code : view.SortCodes)
        out.writeInt32(code);
    if (!out.ok())
        return false;

    const qint32 format = state.FileVersion;
    if (!state.RecordListHead)
        out.writeUInt16(MarkerEnd);
    else
        out.writeUInt16(MarkerNext);
    for (PDaten p = state.RecordListHead; p && out.ok(); p = p->GetNext()) {
        host.StepProgress();
        if (!p->SaveToStream(device, format))
            return false;
        out.writeUInt16(p->GetNext() ? MarkerNext : MarkerEnd);
    }

    for (PDaten p = state.RecordListHead; p && out.ok(); p = p->GetNext()) {
        host.StepProgress();
        if (!p->EnsureText().SaveToStream(device))
            return false;
    }
    return out.ok();
}
