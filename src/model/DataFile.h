#pragma once

#include <QByteArray>
#include <QIODevice>

#include <functional>

class DataFileHost;

// The twelve bytes a collection file starts with.
namespace DataFileMagic {
inline constexpr char Data120[] = "VitrasamD120";
inline constexpr char Template120[] = "VitrasamV120";
inline constexpr char Data100[] = "VitrasamD100";
inline constexpr char Template100[] = "VitrasamV100";
inline constexpr char Data90[] = "Vitrasam_100";  // oldest files, format 90
constexpr int Size = 12;
} // namespace DataFileMagic

enum class DataFileReadStatus {
    Loaded,
    Recovered,         // damaged, and the articles it still held were taken
    NotADataFile,      // no known magic
    PasswordRefused,   // no, a wrong or a refused password
    Damaged,           // ends early or holds impossible counts
};

struct DataFileReadResult
{
    DataFileReadStatus status = DataFileReadStatus::Damaged;
    bool isTemplate = false;  // a template magic was read
    // Of a damaged file: the articles read whole, and how many it held: its
    // stored count, or the articles it began where that count is smaller.
    int articlesRead = 0;
    int articlesHeld = 0;
};

// Asked when a damaged file still holds articles that could be read whole:
// true takes them.
using DamagedFileOffer = std::function<bool(int articlesRead, int articlesHeld)>;

// Reads a collection file into collection() and the host's view state.
// Asks the host for the password of a protected file and reports progress.
// Nothing of the file reaches the collection unless all of it was read, or
// it was damaged and the offer took what could be read: the categories and
// the articles up to the damage, each article with its note when that could
// be read too, else with an empty one. Otherwise records and categories
// stay as they were, FileVersion too, and the collection is left without a
// password.
DataFileReadResult ReadDataFile(QIODevice &in, DataFileHost &host, const DamagedFileOffer &offer = {});
DataFileReadResult ReadDataFile(const QByteArray &image, DataFileHost &host, const DamagedFileOffer &offer = {});

enum class DataFileKind { Data, Template };

// Writes collection() and the host's view state in the format FileVersion
// asks for (120 and up as 120, else 100). Makes the file password's key
// current and gives every record without a note an empty one. Returns
// whether every byte reached the device.
bool WriteDataFile(QIODevice &out, DataFileHost &host, DataFileKind kind = DataFileKind::Data);
