#include "CollectionState.h"

#include "Scrambling.h"

CollectionState::CollectionState() = default;

CollectionState::~CollectionState()
{
    ClearRecords();
}

int CollectionState::ScrambleKey()
{
    return CurrentScrambleKey();
}

bool CollectionState::Owns(const TDaten *record) const
{
    return record && m_records.count(record) != 0;
}

PDaten CollectionState::lastInFileOrder() const
{
    PDaten p = m_fileTail;
    const bool stillLast = Owns(p) && !p->GetNext() && (p->GetPrior() || p == RecordListHead);
    if (!stillLast) {
        p = RecordListHead;
        while (p && p->GetNext())
            p = p->GetNext();
    }
    m_fileTail = p;
    return p;
}

PDaten CollectionState::lastInDisplayOrder() const
{
    PDaten p = m_viewTail;
    const bool stillLast = Owns(p) && !p->GetNextInView() && (p->GetPriorInView() || p == FirstRecord);
    if (!stillLast) {
        p = FirstRecord;
        while (p && p->GetNextInView())
            p = p->GetNextInView();
    }
    m_viewTail = p;
    return p;
}

PDaten CollectionState::AppendRecord(std::unique_ptr<TDaten> record)
{
    PDaten p = record.get();
    PDaten lastFile = lastInFileOrder();
    PDaten lastView = lastInDisplayOrder();
    m_records.emplace(p, std::move(record));
    if (lastFile) {
        lastFile->SetNext(p);
        p->SetPrior(lastFile);
    } else {
        RecordListHead = p;
    }
    if (lastView) {
        lastView->SetNextInView(p);
        p->SetPriorInView(lastView);
    } else {
        FirstRecord = p;
    }
    m_fileTail = p;
    m_viewTail = p;
    return p;
}

PDaten CollectionState::PrependRecord(std::unique_ptr<TDaten> record)
{
    PDaten p = record.get();
    m_records.emplace(p, std::move(record));
    LinkRecordFirst(p);
    return p;
}

void CollectionState::LinkRecordFirst(PDaten record)
{
    if (!record)
        return;
    record->SetPrior(nullptr);
    record->SetNext(RecordListHead);
    if (RecordListHead)
        RecordListHead->SetPrior(record);
    RecordListHead = record;
    record->SetPriorInView(nullptr);
    record->SetNextInView(FirstRecord);
    if (FirstRecord)
        FirstRecord->SetPriorInView(record);
    FirstRecord = record;
}

void CollectionState::UnlinkRecord(PDaten record)
{
    if (!record)
        return;
    if (PDaten prior = record->GetPriorInView())
        prior->SetNextInView(record->GetNextInView());
    if (PDaten next = record->GetNextInView())
        next->SetPriorInView(record->GetPriorInView());
    if (FirstRecord == record)
        FirstRecord = record->GetNextInView();

    if (PDaten prior = record->GetPrior())
        prior->SetNext(record->GetNext());
    if (PDaten next = record->GetNext())
        next->SetPrior(record->GetPrior());
    if (RecordListHead == record)
        RecordListHead = record->GetNext();

    record->SetNext(nullptr);
    record->SetPrior(nullptr);
    record->SetNextInView(nullptr);
    record->SetPriorInView(nullptr);
}

std::unique_ptr<TDaten> CollectionState::TakeRecord(PDaten record)
{
    auto it = m_records.find(record);
    if (it == m_records.end())
        return nullptr;
    UnlinkRecord(record);
    if (m_fileTail == record)
        m_fileTail = nullptr;
    if (m_viewTail == record)
        m_viewTail = nullptr;
    std::unique_ptr<TDaten> taken = std::move(it->second);
    m_records.erase(it);
    return taken;
}

void CollectionState::RemoveRecord(PDaten record)
{
    TakeRecord(record);
}

void CollectionState::ClearRecords()
{
    RecordListHead = nullptr;
    FirstRecord = nullptr;
    m_fileTail = nullptr;
    m_viewTail = nullptr;
    m_records.clear();
}

TKategorie *CollectionState::Category(qint32 number) const
{
    if (number < 1 || number > static_cast<qint64>(Categories.size()))
        return nullptr;
    return Categories[static_cast<size_t>(number - 1)].get();
}

void CollectionState::Clear()
{
    ClearRecords();
    ClearCategories();
    FilePassword.clear();
    PasswordKind = PasswordKinds::None;
}

CollectionState &collection()
{
    static CollectionState state;
    return state;
}
