// The data exchange steps: every customer exported to a workbook and to a CSV
// file, beside SQLite reading the rows and libxlsxwriter (or a plain file)
// writing them without the program; 100,000 customers imported from each,
// beside SQLite inserting the same rows in one transaction plus the file's
// parse alone.
#include "bench/BenchSteps.h"

#include "app/Forms.h"
#include "data/RecordSet.h"
#include "data/TData_in.h"
#include "exchange/Exporter.h"
#include "exchange/Importer.h"
#include "exchange/SheetReader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <xlsxwriter.h>

namespace {

// An export step may take this many times its baseline: 2,000 ms for SQLite and the file writer
// alone allow the program 6,000 ms.
constexpr double ExportFactor = 3.0;
// The import's baseline is the sum of insert and parse, so 800 ms and 200 ms give a limit of 2,000
// ms.
constexpr double ImportFactor = 2.0;
// The table must hold at least this many customers, or the import falls short of the count and its
// step fails. The step names spell the number out separately.
constexpr qint64 ImportRows = 100000;

// Taken from nanoseconds to keep fractions: 1,500,000 ns gives 1.5 ms.
double msSince(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// The customer columns in the order the export writes them.
QStringList customerColumns()
{
    QStringList out;
    // The field order matters beyond the titles: ownInsert() drops the first column as the key.
    for (const ListFields::Field &f : ListFields::forTable(QStringLiteral("atc1"))->fields)
        out << f.column;
    return out;
}

// SQLite reads every customer and libxlsxwriter (xlsx) or stdio (csv) writes
// them, with no program in between.
double ownExport(const QString &mainFile, const QString &path, bool xlsx)
{
    // Started before the database is opened, so opening, preparing, reading and writing all count.
    QElapsedTimer timer;
    timer.start();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(mainFile).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *read = nullptr;
    const QStringList columns = customerColumns();
    // Column c of the result is columns[c], which lets one index serve both the title row and the
    // values.
    const QByteArray sql = QStringLiteral("select %1 from atc1 order by aid desc").arg(columns.join(',')).toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), -1, &read, nullptr);
    const int n = int(columns.size());
    if (xlsx) {
        lxw_workbook_options options = {};
        // Rows go to disk as the next one begins instead of piling up in memory, so they must be
        // written in ascending order. It also keeps the baseline from raising this process's peak
        // memory, which the run is judged by.
        options.constant_memory = LXW_TRUE;
        lxw_workbook *book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        lxw_worksheet *sheet = workbook_add_worksheet(book, "customers");
        lxw_row_t row = 0;
        for (int c = 0; c < n; ++c)
            worksheet_write_string(sheet, row, lxw_col_t(c), columns[c].toUtf8().constData(), nullptr);
        while (sqlite3_step(read) == SQLITE_ROW) {
            // Row 0 holds the titles, so the first customer lands on row 1.
            ++row;
            for (int c = 0; c < n; ++c) {
                // The type is asked before the text is fetched, as fetching can convert the value.
                // Integers become numeric cells, other values text; null and empty text leave no
                // cell.
                if (sqlite3_column_type(read, c) == SQLITE_INTEGER)
                    worksheet_write_number(sheet, row, lxw_col_t(c), double(sqlite3_column_int64(read, c)), nullptr);
                else if (const unsigned char *text = sqlite3_column_text(read, c); text && *text)
                    worksheet_write_string(sheet, row, lxw_col_t(c), reinterpret_cast<const char *>(text), nullptr);
            }
        }
        // The workbook is put together and written to its file here, so this belongs inside the
        // timed part.
        workbook_close(book);
    } else {
        FILE *out = std::fopen(QFile::encodeName(path).constData(), "wb");
        while (sqlite3_step(read) == SQLITE_ROW) {
            for (int c = 0; c < n; ++c) {
                const unsigned char *text = sqlite3_column_text(read, c);
                std::fputc('"', out);
                // A null value skips the loop and leaves an empty quoted field.
                for (const unsigned char *p = text; p && *p; ++p) {
                    // A quote inside a value is doubled: a"b is written as "a""b".
                    if (*p == '"')
                        std::fputc('"', out);
                    std::fputc(*p, out);
                }
                // With three columns, the first two end in a quote and comma, the third in a quote
                // and line break.
                std::fputs(c + 1 < n ? "\"," : "\"\r\n", out);
            }
        }
        std::fclose(out);
    }
    // The statement goes first: sqlite3_close() refuses to close a connection that still has one.
    sqlite3_finalize(read);
    sqlite3_close(db);
    return msSince(timer);
}

// SQLite inserts `rows` customers, taken from the newest, again in one
// transaction, row by row with bound values; they are removed afterwards (not timed).
double ownInsert(const QString &mainFile, qint64 rows)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(mainFile).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // The program has its own connection to this file; a lock is waited for up to ten seconds
    // instead of failing at once.
    sqlite3_busy_timeout(db, 10000);
    QStringList columns = customerColumns();
    // Without it the copies get new keys instead of colliding with the rows they are taken from.
    columns.removeFirst();  // the key
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    sqlite3_stmt *top = nullptr;
    sqlite3_prepare_v2(db, "select max(aid) from atc1", -1, &top, nullptr);
    sqlite3_step(top);
    // The clean-up below deletes all keys above this one. An empty table gives null, read as 0.
    const qint64 before = sqlite3_column_int64(top, 0);
    sqlite3_finalize(top);

    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt *read = nullptr;
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, QStringLiteral("select %1 from atc1 order by aid desc limit %2").arg(columns.join(',')).arg(rows).toUtf8().constData(),
                       -1, &read, nullptr);
    sqlite3_prepare_v2(db, QStringLiteral("insert into atc1 (%1) values (%2)").arg(columns.join(','), marks.join(',')).toUtf8().constData(),
                       -1, &insert, nullptr);
    // One transaction for all rows; otherwise each insert would commit by itself and the disk
    // writes would dominate the time.
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    const int n = int(columns.size());
    while (sqlite3_step(read) == SQLITE_ROW) {
        // Parameters count from 1, columns from 0. SQLite must copy the text, since the pointer
        // lasts only until the read statement moves on. A null pointer is bound as null.
        for (int c = 0; c < n; ++c)
            sqlite3_bind_text(insert, c + 1, reinterpret_cast<const char *>(sqlite3_column_text(read, c)), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        // The statement must be reset before it can take the next row's values.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(read);
    sqlite3_finalize(insert);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    // Read after the commit, so writing to disk counts, and before the delete, which does not.
    const double ms = msSince(timer);
    sqlite3_exec(db, QStringLiteral("delete from atc1 where aid > %1").arg(before).toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ms;
}

} // namespace

void BenchSteps::measureExchange()
{
    TData_in *d = m_forms->Data_in;
    const ListFields::List *customers = ListFields::forTable(QStringLiteral("atc1"));
    // Lies in the data folder, so the exports are written beside the databases; it is removed with
    // its contents when the function returns.
    QTemporaryDir dir(m_folder + QStringLiteral("/exchange-XXXXXX"));

    for (const bool xlsx : {true, false}) {
        const QString step = xlsx ? QStringLiteral("export all customers to .xlsx") : QStringLiteral("export all customers to .csv");
        if (!wanted(step))
            continue;
        d->atc1_all->rerun();
        Exporter::Source source;
        source.list = customers;
        source.statement = d->atc1_all->statement();
        source.bindings = d->atc1_all->bindings();
        const QString suffix = xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".csv");
        // The baseline runs first, so the program then reads a database file the system has
        // already cached.
        const double own = ownExport(TData_in::mainFile(m_folder), dir.filePath(QStringLiteral("own") + suffix), xlsx);
        QString error;
        QElapsedTimer timer;
        timer.start();
        const Exporter::Result result = Exporter::write(d->Con_data(), dir.filePath(QStringLiteral("customers") + suffix),
                                                        {source}, {}, &error);
        const double ms = msSince(timer);
        if (result != Exporter::Result::Done)
            std::fprintf(stderr, "%s: %s\n", qPrintable(step), qPrintable(error));
        const QString baseline = xlsx ? QStringLiteral("SQLite read + libxlsxwriter") : QStringLiteral("SQLite read + file write");
        // A failed export passes -1, which addResult() records as just over the limit: a 1,000 ms
        // baseline gives 3,001 ms.
        addResult(step, result == Exporter::Result::Done ? ms : -1, baseline, own, ExportFactor * own);
    }

    for (const bool xlsx : {true, false}) {
        const QString step = xlsx ? QStringLiteral("import 100,000 customers from .xlsx")
                                  : QStringLiteral("import 100,000 customers from .csv");
        if (!wanted(step))
            continue;
        const QString path = dir.filePath(xlsx ? QStringLiteral("import.xlsx") : QStringLiteral("import.csv"));
        Exporter::Source source;
        source.list = customers;
        // The import file is made from the newest customers by the program's own exporter, before
        // any timing starts.
        source.statement = QStringLiteral("select * from atc1 order by aid desc limit %1").arg(ImportRows);
        QString error;
        if (Exporter::write(d->Con_data(), path, {source}, {}, &error) != Exporter::Result::Done) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(step), qPrintable(error));
            continue;
        }
        // The file's parse alone.
        QElapsedTimer timer;
        timer.start();
        // Opening counts as part of the parse; the callback drops the rows, so nothing is stored.
        std::unique_ptr<SheetReader> reader = SheetReader::open(path, &error);
        if (reader)
            reader->read(0, [](qint64, const QStringList &) { return true; }, &error);
        const double parseMs = msSince(timer);
        // Its rows are deleted again before it returns, so the program's import starts from the
        // same customers.
        const double insertMs = ownInsert(TData_in::mainFile(m_folder), ImportRows);

        QSqlQuery top(d->Con_data());
        top.exec(QStringLiteral("select max(aid) from atc1"));
        top.next();
        const qint64 before = top.value(0).toLongLong();
        // Lets go of the finished select, so that it is not still open on this connection during
        // the import.
        top = QSqlQuery();
        reader = SheetReader::open(path, &error);
        Importer importer(d->Con_data(), *customers, *reader);
        QStringList titles;
        QList<QStringList> first;
        // The titles must be read first, because the column mapping is made from them.
        importer.peek(0, 1, &titles, &first, &error);
        Importer::Options options;
        options.mapping = importer.matchTitles(titles);
        // The file's rows are copies of customers still in the table, so they have to be added
        // despite that.
        options.duplicates = Importer::Duplicates::Add;
        Importer::Outcome outcome;
        // Opening the file, peeking and matching titles are done by now and stay out of the
        // import's time.
        timer.restart();
        const Importer::Result result = importer.run(options, {}, &outcome, &error);
        const double ms = msSince(timer);
        // Finishing is not enough: 99,999 stored rows count as a failed step.
        const bool imported = result == Importer::Result::Done && outcome.inserted == ImportRows;
        if (!imported)
            std::fprintf(stderr, "%s: %lld rows; %s\n", qPrintable(step), outcome.inserted, qPrintable(error));
        // Runs after a failed import too, so that rows it did store do not remain for later steps.
        QSqlQuery remove(d->Con_data());
        remove.prepare(QStringLiteral("delete from atc1 where aid > :a"));
        remove.bindValue(QStringLiteral(":a"), before);
        remove.exec();
        addResult(step, imported ? ms : -1, QStringLiteral("SQLite insert + parse"), insertMs + parseMs,
                  ImportFactor * (insertMs + parseMs));
    }
}
