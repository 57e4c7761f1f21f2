#pragma once

#include "RecordSet.h"
#include "TDaten.h"
#include "TKategorie.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

// Markers between categories and between records in the data file.
constexpr quint16 MarkerNext = 0x0000;
constexpr quint16 MarkerEnd = 0xFFFF;

// Format numbers of FileVersion.
namespace FileFormat {
constexpr quint16 Oldest = 90;     // magic "Vitrasam_100"
constexpr quint16 Older = 100;     // "VitrasamD100", "VitrasamV100"
constexpr quint16 Current = 120;   // "VitrasamD120", "VitrasamV120"
constexpr quint16 CreatedNew = 250; // a collection made in this program; written as 120
} // namespace FileFormat

// Values of PasswordKind.
namespace PasswordKinds {
constexpr quint16 None = 0;
constexpr quint16 Set = 0xFFFF;
// The older form that also stores the check copy's length and the key.
constexpr quint16 Older = 255;
} // namespace PasswordKinds

// The open collection. One exists program-wide (collection()); it owns the
// records, their notes and the categories. Records sit in two chains: file
// order from RecordListHead (what is saved) and display order from
// FirstRecord (what the grid walks, rebuilt by sorting).
class CollectionState
{
public:
    CollectionState();
    ~CollectionState();
    CollectionState(const CollectionState &) = delete;
    CollectionState &operator=(const CollectionState &) = delete;

    PDaten RecordListHead = nullptr;
    PDaten FirstRecord = nullptr;  // head of the display-order chain
    // Category number n is Categories[n - 1].
    std::vector<std::unique_ptr<TKategorie>> Categories;
    QByteArray Currency;           // at most 4 bytes
    qint32 QueryMode = 3;          // 1 Standard, 2 Erweitert, 3 Voll
    quint16 FileVersion = FileFormat::CreatedNew;
    quint16 PasswordKind = PasswordKinds::None;
    QByteArray FilePassword;       // plain, in memory only
    // Folder of pictures named without a folder: data file folder + data
    // file name + "/", real case.
    QString PictureFolder;
    QString DataFileName;          // without folder and extension
    QString DataFileFolder;        // with trailing "/"
    quint8 FileNameSet = 0;

    // The program-wide scrambling key (kept by Scrambling).
    static int ScrambleKey();

    // Number of records the collection owns.
    int RecordCount() const { return static_cast<int>(m_owned.size()); }
    bool Owns(const TDaten *record) const;

    // Takes ownership and links the record behind the last one of both
    // chains (the first record becomes both heads).
    PDaten AppendRecord(std::unique_ptr<TDaten> record);
    // The same for many records at once: they come linked to each other in
    // their order in both chains (LinkRecordAfter), so that only the first
    // is linked here.
    void AppendLinkedRecords(std::vector<std::unique_ptr<TDaten>> records);
    // Takes ownership and links the record in front of both chains.
    PDaten PrependRecord(std::unique_ptr<TDaten> record);
    // Joins the neighbours in both chains, moves the heads on and clears
    // the record's links. The record stays owned. nullptr does nothing.
    void UnlinkRecord(PDaten record);
    // Links an owned, unlinked record in front of both chains.
    void LinkRecordFirst(PDaten record);
    // Unlinks the record and hands it (with its note) to the caller.
    std::unique_ptr<TDaten> TakeRecord(PDaten record);
    // Unlinks and frees the record with its note.
    void RemoveRecord(PDaten record);
    // Frees every record with its note, walking the file order: neighbours
    // in memory are freed one after the other.
    void ClearRecords();
    // Unlinks every record and leaves it to the end of the process, which
    // hands the memory back at once; freeing a large collection record by
    // record would only hold up quitting.
    void AbandonRecords();

    void ClearCategories() { Categories.clear(); }
    // Category number n (1-based); nullptr outside 1..n.
    TKategorie *Category(qint32 number) const;

    // Records, categories and the password; file names stay.
    void Clear();

private:
    PDaten lastInFileOrder() const;
    PDaten lastInDisplayOrder() const;

    void forgetChains();

    // The records the collection owns (and frees); a set so that a handle
    // kept from earlier can be checked without touching it.
    RecordSet m_owned;
    // Where the last append ended; checked before use because sorting and
    // other code relink the chains directly.
    mutable PDaten m_fileTail = nullptr;
    mutable PDaten m_viewTail = nullptr;
};

// The open collection of the program. It is never destroyed: at exit the
// system takes its memory back.
CollectionState &collection();
