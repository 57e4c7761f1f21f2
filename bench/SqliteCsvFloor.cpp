/*
 * Measures the cheapest possible text import. The whole file is read into memory, and each line
 * after the header is loaded into an in-memory SQLite table of 105 text columns through one
 * prepared insert inside one transaction. The rows are then indexed. Fields are cut at every
 * separator byte, and quotes are not interpreted.
 */
#include "SqliteCsvFloor.h"

#include <QByteArray>
#include <QFile>

#include <sqlite3.h>

#include <cstring>
#include <string>

bool SqliteCsvImport(const QString &path, char separator, qint64 &rows)
{
    rows = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // SQLite may hand back a handle even when opening fails, so the handle is closed on that path
    // too.
    sqlite3 *db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    std::string create = "CREATE TABLE t(";
    std::string insert = "INSERT INTO t VALUES(";
    // This builds the column names c0 to c104 and 105 placeholders. Placeholders are numbered from
    // 1, which is why the binding loop runs from 1 to 105.
    for (int c = 0; c < 105; ++c) {
        create += (c ? ",c" : "c") + std::to_string(c) + " TEXT";
        insert += c ? ",?" : "?";
    }
    create += ")";
    insert += ")";
    bool ok = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt *statement = nullptr;
    ok = ok && sqlite3_prepare_v2(db, insert.c_str(), -1, &statement, nullptr) == SQLITE_OK;
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    // The first line is taken as the header and skipped. A file with no newline at all yields no
    // rows.
    const char *header = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
    p = header ? header + 1 : end;
    while (ok && p < end) {
        const char *lineEnd = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        const char *stop = lineEnd ? lineEnd : end;
        // A trailing CR is dropped, so CRLF and LF files give the same last field.
        const char *textEnd = stop > p && stop[-1] == '\r' ? stop - 1 : stop;
        for (int column = 1; column <= 105; ++column) {
            const char *sep = static_cast<const char *>(std::memchr(p, separator, size_t(textEnd - p)));
            const char *fieldEnd = sep ? sep : textEnd;
            // With SQLITE_STATIC, SQLite uses the pointer without copying it. The pointers point
            // into bytes, which lives until the database is closed.
            sqlite3_bind_text(statement, column, p, int(fieldEnd - p), SQLITE_STATIC);
            if (!sep)
                break;
            p = sep + 1;
        }
        ok = sqlite3_step(statement) == SQLITE_DONE && sqlite3_reset(statement) == SQLITE_OK;
        ++rows;
        // When the last line has no newline, stop equals end, so p moves past end and the loop
        // finishes.
        p = stop + 1;
    }
    sqlite3_finalize(statement);
    // The index is built after all rows are inserted and before COMMIT, so its cost falls inside
    // the timed import.
    const char *order = "CREATE INDEX standard_order ON t(c3, c6, c5, c7, c8)";
    ok = ok && sqlite3_exec(db, order, nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}
