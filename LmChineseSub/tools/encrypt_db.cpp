// Copies a plain SQLite file into a new file encrypted with SQLCipher. The
// key comes from the environment (LM_HANZI_DB_KEY), so it is in no command
// line or build log.
// usage: encrypt_db <plain.db> <encrypted.db>
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

static bool step(sqlite3* db, const char* sql, const char* a = nullptr, const char* b = nullptr)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "encrypt_db: %s\n", sqlite3_errmsg(db));
        return false;
    }
    if (a)
        sqlite3_bind_text(stmt, 1, a, -1, SQLITE_TRANSIENT);
    if (b)
        sqlite3_bind_text(stmt, 2, b, -1, SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        std::fprintf(stderr, "encrypt_db: %s\n", sqlite3_errmsg(db));
        return false;
    }
    return true;
}

int main(int argc, char** argv)
{
    const char* key = std::getenv("LM_HANZI_DB_KEY");
    if (argc != 3 || !key || !*key) {
        std::fprintf(stderr, "usage: LM_HANZI_DB_KEY=... encrypt_db <plain.db> <encrypted.db>\n");
        return 2;
    }
    std::remove(argv[2]);
    // Attached files take the main file's open flags: CREATE lets the
    // encrypted copy be made.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "encrypt_db: cannot open %s\n", argv[1]);
        sqlite3_close(db);
        return 1;
    }
    const bool ok = step(db, "ATTACH DATABASE ?1 AS encrypted KEY ?2", argv[2], key)
                    && step(db, "SELECT sqlcipher_export('encrypted')")
                    && step(db, "DETACH DATABASE encrypted");
    sqlite3_close(db);
    return ok ? 0 : 1;
}
