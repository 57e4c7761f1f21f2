#pragma once

#include "TDaten.h"

#include <memory>
#include <vector>

class DataFileHost;
class DeviceWindow;
class Scrambler;

// Rows 13 and 14 of a collection file, the records and their notes, read on
// a few threads. The calling thread reads the file block by block and finds
// where each record and note ends, with every check against the bytes left
// (and reports the progress); worker threads turn the records of a stretch
// of a block into articles in slabs of their own and unscramble the notes.
// A small file is read on the calling thread alone.
class RecordBlockReader
{
public:
    struct Result
    {
        // Read whole, each followed by a valid marker, linked in file order
        // in both chains, each with its note (empty where it could not be
        // read).
        std::vector<std::unique_ptr<TDaten>> records;
        int recordsBegun = 0;     // the records the file started, whole or not
        bool recordsWhole = false; // up to the end marker
        bool notesWhole = false;   // and every note
    };

    // version: the file's format. Records of formats below 120 are numbered
    // from 1 in file order (their Inventarnr).
    static Result read(DeviceWindow &in, quint16 version, const Scrambler &decoder, qint64 expectedRecords,
                       DataFileHost &host);
};
