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
    return m_owned.contains(record);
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
    m_owned.insert(p);
    record.release();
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
    m_owned.insert(p);
    record.release();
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

void CollectionState::AppendLinkedRecords(std::vector<std::unique_ptr<TDaten>> records)
{
    if (records.empty())
        return;
    const PDaten first = records.front().get();
    const PDaten last = records.back().get();
    const PDaten lastFile = lastInFileOrder();
    const PDaten lastView = lastInDisplayOrder();
    first->SetPrior(lastFile);
    first->SetPriorInView(lastView);
    if (lastFile)
        lastFile->SetNext(first);
    else
        RecordListHead = first;
    if (lastView)
        lastView->SetNextInView(first);
    else
        FirstRecord = first;
    last->SetNext(nullptr);
    last->SetNextInView(nullptr);
    m_owned.reserve(m_owned.size() + records.size());
    for (std::unique_ptr<TDaten> &record : records)
        m_owned.insert(record.release());
    m_fileTail = last;
    m_viewTail = last;
}

std::unique_ptr<TDaten> CollectionState::TakeRecord(PDaten record)
{
    if (!Owns(record))
        return nullptr;
    UnlinkRecord(record);
    if (m_fileTail == record)
        m_fileTail = nullptr;
    if (m_viewTail == record)
        m_viewTail = nullptr;
    m_owned.erase(record);
    return std::unique_ptr<TDaten>(record);
}

void CollectionState::RemoveRecord(PDaten record)
{
    TakeRecord(record);
}

void CollectionState::forgetChains()
{
    RecordListHead = nullptr;
    FirstRecord = nullptr;
    m_fileTail = nullptr;
    m_viewTail = nullptr;
}

void CollectionState::ClearRecords()
{
    PDaten p = RecordListHead;
    forgetChains();
    // The walk stops at a record it does not own: whatever follows that one
    // is not the collection's to follow.
    while (p && m_owned.erase(p)) {
        const PDaten next = p->GetNext();
        delete p;
        p = next;
    }
    // Records outside the chain but still owned.
    m_owned.forEach([](const TDaten *rest) { delete rest; });
    m_owned.clear();
}

void CollectionState::AbandonRecords()
{
    // Kept reachable, so that leak checkers see memory left on purpose.
    static auto *left = new std::vector<RecordSet>;
    forgetChains();
    left->push_back(std::move(m_owned));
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
    static auto *state = new CollectionState;
    return *state;
}
