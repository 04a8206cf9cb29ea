/*
 * Checks export to and import from .xlsx, .csv and .xls files by sending lists through real files
 * in a temporary directory and comparing database rows before and after. The helpers build files
 * byte by byte, so that a test controls exactly what a reader meets, and wrap the sequence of
 * opening a reader, matching titles, setting options and running the import. Tests that use the
 * database start from a fresh AppFixture and fill tables by SQL, so a record set must be rerun
 * before it is exported. Refused and cancelled runs are checked for leftovers as well: no rows
 * stored, no stray files, an old file unchanged.
 */
#include "AppFixture.h"
#include "data/TData_in.h"
#include "exchange/CellText.h"
#include "exchange/Exporter.h"
#include "exchange/Importer.h"
#include "exchange/ListFields.h"
#include "exchange/SheetReader.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <unzip.h>
#include <zip.h>

using Format = Exporter::Format;
// Lets a test table have a column of this type. The macro has to stand at global scope, outside
// the unnamed namespace below.
Q_DECLARE_METATYPE(Format)

namespace {

// Texts that spreadsheets and CSV files get wrong: Chinese, quotes, commas,
// line breaks, and what a spreadsheet would run as a formula.
const QStringList Awkward{
    QStringLiteral("张三"), QStringLiteral("O\"Brien, \"Jr\""), QStringLiteral("第一行\n第二行"),
    QStringLiteral("=SUM(A1:A2)"), QStringLiteral("-5"), QStringLiteral("@cmd"), QStringLiteral("\t制表"),
    QStringLiteral("'=引号"), QStringLiteral("+86 10"), QStringLiteral("逗号,分号;"), QStringLiteral("\r回车"),
    QStringLiteral(" 空格 "),
};
// The last number is 2 to the power of 53 plus 1, which a double cannot hold: passed through one
// it would come back as 9007199254740992.
const QList<qint64> Numbers{0, 123, -7, 9007199254740993LL};

// Replaces what the file held, so a test can use one path for several inputs. A failed open ends
// only this helper, not the test that called it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A workbook made part by part, so that a test says exactly what it holds.
QByteArray workbookBytes(const QString &path, const QMap<QString, QByteArray> &parts)
{
    // The file left at `path` is what the readers open; the returned bytes only tell the caller
    // whether it worked, empty meaning that the zip could not be made.
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return {};
    // QMap runs through its keys in sorted order, so the parts have the same order in the zip on
    // each run.
    for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
        zip_fileinfo info = {};
        if (zipOpenNewFileInZip64(zip, it.key().toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                  Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0) != ZIP_OK)
            return {};
        zipWriteInFileInZip(zip, it.value().constData(), unsigned(it.value().size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The three arguments land in different places: `sheetData` inside the sheetData element, `extra`
// behind it, where merged cells are declared, and `sheetState` as an attribute of the sheet's
// entry in the workbook.
QMap<QString, QByteArray> workbookParts(const QByteArray &sheetData, const QByteArray &extra = {},
                                        const QByteArray &sheetState = {})
{
    // Test sheets refer to these parts by position. Style 1 is the built-in date format 14 and
    // style 2 the custom format with a time. Shared text 0 is 中文名, 1 is 电话, and 2 is 王五 put
    // together from two runs, whose phonetic part "wang" must not show up in the cell.
    return {
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/workbook.xml",
         "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
         "<sheet name=\"客户\" sheetId=\"1\" " + sheetState + " r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/styles.xml",
         "<?xml version=\"1.0\"?><styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"yyyy/mm/dd hh:mm\"/></numFmts>"
         "<cellXfs count=\"3\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/></cellXfs></styleSheet>"},
        {"xl/sharedStrings.xml",
         "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<si><t>中文名</t></si><si><t>电话</t></si><si><r><t>王</t></r><r><t>五</t></r><rPh><t>wang</t></rPh></si></sst>"},
        {"xl/worksheets/sheet1.xml",
         "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<sheetData>" + sheetData + "</sheetData>" + extra + "</worksheet>"},
    };
}

// A legacy workbook (.xls: BIFF8 records in a compound file) with one sheet:
// texts go through the shared string table, numbers are numbers, a number in
// a date format (built-in format 14) is a date.
struct XlsCell {
    // The order of the fields matters, since rows are written in braces: {"王五"} is a text, {"",
    // 1.5, true} a number and {"", 39782, true, true} a date.
    QString text;
    // Used only when isNumber is set; a date is such a number too, counted in days.
    double number = 0;
    bool isNumber = false;
    bool isDate = false;
};

// Builds the workbook's global records and the sheet's records apart, joins them into one stream,
// then wraps that in a compound file. There is a single sector of allocation table with 128
// entries, two of them taken by the table and the directory, so the stream may have at most 126
// sectors, or 64512 bytes.
QByteArray xlsBytes(const QString &sheetName, const QList<QList<XlsCell>> &rows)
{
    // Numbers are stored low byte first: 0x0809 becomes the bytes 09 08.
    auto u16 = [](QByteArray &b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto u32 = [&](QByteArray &b, quint32 v) { u16(b, quint16(v & 0xFFFF)); u16(b, quint16(v >> 16)); };
    // A record is its type, the length of its data and the data. The length has 16 bits, so the
    // data must stay below 64 KB.
    auto record = [&](QByteArray &out, quint16 type, const QByteArray &data) {
        u16(out, type);
        u16(out, quint16(data.size()));
        out += data;
    };
    // Gives the bare code units, low byte first, with neither length nor terminator; each user
    // writes the length in the form its own place needs.
    auto utf16 = [](const QString &text) {
        QByteArray b;
        for (QChar c : text)
            b.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        return b;
    };
    // Opens a group of records; `kind` tells the workbook's globals (0x0005) from a sheet
    // (0x0010).
    auto bof = [&](quint16 kind) {
        QByteArray d;
        u16(d, 0x0600); u16(d, kind); u16(d, 0x0DBB); u16(d, 0x07CC); u32(d, 0); u32(d, 0x06);
        return d;
    };
    // Each distinct text once, in order of appearance. Cells store the position in this list, so
    // it must not change once the table is written. Rows {中文名, 电话} and {王五, 电话} give 中文名, 电话, 王五,
    // and both cells with 电话 store 1.
    QStringList strings;
    for (const auto &row : rows)
        for (const XlsCell &c : row)
            if (!c.isNumber && !strings.contains(c.text))
                strings << c.text;

    QByteArray globals;
    record(globals, 0x0809, bof(0x0005));
    { QByteArray d; u16(d, 0x04B0); record(globals, 0x0042, d); }
    // A cell names its format by the position of these records, so the order of the list has to
    // agree with the choice between 0 and 1 made from isDate below.
    for (int ifmt : {0, 14}) {  // XF 0: general, XF 1: a date
        QByteArray d; u16(d, 0); u16(d, quint16(ifmt)); d += QByteArray(16, '\0');
        record(globals, 0x00E0, d);
    }
    QByteArray sst;
    u32(sst, quint32(strings.size())); u32(sst, quint32(strings.size()));
    for (const QString &t : strings) {
        // The length counts characters, not bytes, and the byte 1 after it says that each
        // character takes two bytes.
        u16(sst, quint16(t.size())); sst.append(char(1)); sst += utf16(t);
    }
    record(globals, 0x00FC, sst);
    QByteArray sheetRecord;
    u32(sheetRecord, 0);  // where the sheet starts, set below
    // The length of the name is a single byte, so a sheet name here must stay below 256
    // characters.
    sheetRecord.append(char(0)).append(char(0)).append(char(sheetName.size())).append(char(1)) += utf16(sheetName);
    // Has to be taken before the record is added. The 4 skips the record's type and length, so
    // this is where the placeholder for the sheet's start begins.
    const int sheetRecordAt = int(globals.size()) + 4;
    record(globals, 0x0085, sheetRecord);
    record(globals, 0x000A, {});

    QByteArray sheet;
    record(sheet, 0x0809, bof(0x0010));
    { QByteArray d; u32(d, 0); u32(d, quint32(rows.size())); u16(d, 0); u16(d, 8); u16(d, 0); record(sheet, 0x0200, d); }
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const XlsCell &cell = rows[r][c];
            QByteArray d;
            // Each cell record begins with row, column and format; what follows depends on the
            // record type chosen below.
            u16(d, quint16(r)); u16(d, quint16(c)); u16(d, cell.isDate ? 1 : 0);
            if (cell.isNumber) {
                // Copies the double as it lies in memory, which matches the other numbers only on
                // a machine that stores the low byte first.
                d += QByteArray(reinterpret_cast<const char *>(&cell.number), 8);
                record(sheet, 0x0203, d);
            } else {
                // The text is found for certain, because each text of a cell that is not a number
                // was collected above.
                u32(d, quint32(strings.indexOf(cell.text)));
                record(sheet, 0x00FD, d);
            }
        }
    }
    record(sheet, 0x000A, {});
    QByteArray stream = globals + sheet;
    // The sheet follows the globals directly, so their size is its start. It is known only now,
    // hence the placeholder, which the loop overwrites low byte first: 0x0123 becomes 23 01 00 00.
    const quint32 sheetAt = quint32(globals.size());
    for (int i = 0; i < 4; ++i)
        stream[sheetRecordAt + i] = char((sheetAt >> (8 * i)) & 0xFF);
    if (stream.size() < 4096)
        stream += QByteArray(4096 - stream.size(), '\0');  // a stream this long lives in sectors of its own
    // Rounds up to whole sectors: 4096 bytes give 8, while 5000 give 10 and are padded to 5120.
    const int streamSectors = int((stream.size() + 511) / 512);
    stream += QByteArray(streamSectors * 512 - stream.size(), '\0');

    // The compound file: header, one sector of allocation table, one of
    // directory, then the stream.
    QByteArray header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header += QByteArray(16, '\0');
    // The 9 is the sector size as a power of two, 512, which the rounding above and the table and
    // directory below rely on.
    u16(header, 0x003E); u16(header, 0x0003); u16(header, 0xFFFE); u16(header, 9); u16(header, 6);
    header += QByteArray(6, '\0');
    // States the layout built below: one sector of allocation table, the directory in sector 1,
    // and 4096 as the length from which a stream has sectors of its own, the same limit the
    // padding above uses.
    u32(header, 0); u32(header, 1); u32(header, 1); u32(header, 0); u32(header, 4096);
    // Neither of the optional tables exists, so each has an end mark for its start and a count of
    // 0.
    u32(header, 0xFFFFFFFE); u32(header, 0); u32(header, 0xFFFFFFFE); u32(header, 0);
    // The allocation table is in sector 0. The 108 other places of this list are marked unused,
    // which brings the header to exactly 512 bytes.
    u32(header, 0);
    for (int i = 1; i < 109; ++i)
        u32(header, 0xFFFFFFFF);
    // One entry for each sector, holding the number of the sector that follows it. Sector 0 is
    // marked as the table itself, and the directory in sector 1 ends at once.
    QByteArray fat;
    u32(fat, 0xFFFFFFFD);
    u32(fat, 0xFFFFFFFE);
    // The stream begins in sector 2. With 8 sectors, entries 2 to 8 hold 3 to 9 and entry 9 holds
    // the end mark.
    for (int i = 0; i < streamSectors; ++i)
        u32(fat, i + 1 < streamSectors ? quint32(3 + i) : 0xFFFFFFFE);
    while (fat.size() < 512)
        u32(fat, 0xFFFFFFFF);
    // An entry takes 128 bytes, so four of them fill the directory's sector. Names are padded to
    // 64 bytes, and the stored length counts bytes with a closing zero: "Workbook" gives (8 + 1) *
    // 2 = 18, an unused entry 0.
    auto entry = [&](const QString &name, int type, quint32 child, quint32 start, quint32 size) {
        QByteArray e = utf16(name);
        e += QByteArray(64 - e.size(), '\0');
        u16(e, quint16(name.isEmpty() ? 0 : (name.size() + 1) * 2));
        e.append(char(type)).append(char(1));
        u32(e, 0xFFFFFFFF); u32(e, 0xFFFFFFFF); u32(e, child);
        e += QByteArray(16 + 4 + 16, '\0');
        u32(e, start); u32(e, size); u32(e, 0);
        return e;
    };
    // The root points to entry 1, the stream, which starts in sector 2. Its size includes the
    // padding up to 4096 but not the filling of the last sector; a reader would otherwise take
    // those zeros for content.
    QByteArray directory = entry("Root Entry", 5, 1, 0xFFFFFFFE, 0)
                           + entry("Workbook", 2, 0xFFFFFFFF, 2, quint32(globals.size() + sheet.size() < 4096 ? 4096 : globals.size() + sheet.size()))
                           + entry({}, 0, 0xFFFFFFFF, 0, 0) + entry({}, 0, 0xFFFFFFFF, 0, 0);
    // The order decides the sector numbers used above: sector 0 begins right after the header.
    return header + fat + directory + stream;
}

// One part of a zip file, unpacked.
QByteArray zipPart(const QString &path, const char *name)
{
    // Empty when the file cannot be opened or has no such part, so checks that something is
    // missing from the part mean little without one that something is there.
    QByteArray out;
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (!zip)
        return out;
    // The 1 asks for the exact case of the name.
    if (unzLocateFile(zip, name, 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buffer[65536];
        int got = 0;
        // Stops at 0, the end of the part, and also at a negative value, which reports an error.
        while ((got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
            out.append(buffer, got);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return out;
}

// Every row of `table` but its key, as text, sorted: rows compare whatever
// keys they got.
QList<QStringList> storedRows(const QSqlDatabase &db, const QString &table)
{
    // `table` has to be one that ListFields knows, since the result is used without a check. The
    // columns keep the order of its fields, and tests pick values by that position.
    const ListFields::List *list = ListFields::forTable(table);
    QStringList columns;
    for (const ListFields::Field &f : list->fields) {
        if (f.column != list->key)
            columns << f.column;
    }
    QSqlQuery q(db);
    // A failed query leaves nothing to step through, so it yields a warning and an empty list.
    // Null and empty text both come out as an empty text here.
    if (!q.exec(QStringLiteral("select %1 from %2").arg(columns.join(','), table)))
        qWarning() << q.lastError().text();
    QList<QStringList> rows;
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < columns.size(); ++i)
            row << q.value(i).toString();
        rows << row;
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Builds names, marks and bindings in one pass over the map, so they line up: {a1, a2} becomes
// (a1,a2) values (:a1,:a2). The values are bound, so awkward quotes need no escaping. Failure is
// returned, to let the test stop at its own line.
bool insertRow(const QSqlDatabase &db, const QString &table, const QVariantMap &values)
{
    QStringList names;
    QStringList marks;
    QVariantMap bindings;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << it.key();
        marks << ':' + it.key();
        bindings.insert(':' + it.key(), it.value());
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(','), marks.join(',')));
    for (auto it = bindings.cbegin(); it != bindings.cend(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec()) {
        qWarning() << q.lastError().text();
        return false;
    }
    return true;
}

// Rows of awkward values in every field of `list`, each text within its field's limit.
void fillAwkward(const QSqlDatabase &db, const ListFields::List &list, int rows, qint64 companyKey)
{
    for (int r = 0; r < rows; ++r) {
        QVariantMap values;
        // Starting at the row number shifts the pattern by one in each row: the first field after
        // the key takes Awkward[1] in row 0 and Awkward[2] in row 1. Over several rows a column
        // meets different texts.
        int n = r;
        for (const ListFields::Field &f : list.fields) {
            if (f.column == list.key)
                continue;
            ++n;
            if (f.kind == ListFields::Kind::Integer) {
                values.insert(f.column, Numbers[n % Numbers.size()]);
                continue;
            }
            QString text = Awkward[n % Awkward.size()];
            // The prefix goes in before the text is cut, so a required field keeps it: with a
            // limit of 10, "=SUM(A1:A2)" becomes "必填=SUM(A1:".
            if (f.required)
                text = QStringLiteral("必填") + text;
            if (f.maxLength > 0)
                text = text.left(f.maxLength);
            values.insert(f.column, text);
        }
        // A customer refers to a company by key and by name. Both are replaced by those of a real
        // row, since an awkward text there would name no company and could not come back as the
        // same pair. The name must match the one the test puts into atc2.
        if (list.table == "atc1") {
            values.insert("a14", QString::number(companyKey));
            values.insert("a18", "北京公司");
        }
        QVERIFY(insertRow(db, list.table, values));
    }
}

// Takes the statement and bindings the record set has now, so the export runs the same query as
// the list it stands for.
Exporter::Source sourceFor(RecordSet *records)
{
    Exporter::Source s;
    s.list = ListFields::forTable(records->table());
    s.statement = records->statement();
    s.bindings = records->bindings();
    return s;
}

// Everything in the first sheet of the file at `path`.
QList<QStringList> readAll(const QString &path, QString *error)
{
    // The titles come back as the first row. After an error the rows read until then are still
    // returned, so callers have to look at `error` too.
    QList<QStringList> rows;
    std::unique_ptr<SheetReader> reader = SheetReader::open(path, error);
    if (!reader)
        return rows;
    reader->read(0, [&](qint64, const QStringList &cells) {
        rows << cells;
        // Returning true asks the reader to go on with the next row.
        return true;
    }, error);
    return rows;
}

// Reads only the titles and one row, then maps columns by title. What peek() reports is dropped:
// the tests of refused files expect the error from the import itself.
Importer::Options optionsFor(Importer &importer, SheetReader &reader)
{
    QStringList titles;
    QList<QStringList> first;
    QString error;
    importer.peek(0, 1, &titles, &first, &error);
    Importer::Options o;
    o.mapping = importer.matchTitles(titles);
    Q_UNUSED(reader);
    return o;
}

struct Imported {
    // Starts as Failed, so a file that no reader opens counts as a failed import without further
    // steps.
    Importer::Result result = Importer::Result::Failed;
    Importer::Outcome outcome;
    QString error;
};

// Opens the file anew on each call, so a test may rewrite the same path between imports. `adjust`
// gets the options after the titles were matched and can therefore override the mapping as well.
Imported importFile(const QSqlDatabase &db, const QString &table, const QString &path,
                    std::function<void(Importer::Options &)> adjust = {}, Importer::Progress progress = {})
{
    Imported out;
    std::unique_ptr<SheetReader> reader = SheetReader::open(path, &out.error);
    if (!reader)
        return out;
    Importer importer(db, *ListFields::forTable(table), *reader);
    Importer::Options o = optionsFor(importer, *reader);
    // Calling an empty std::function throws, and tests without wishes of their own pass none.
    if (adjust)
        adjust(o);
    out.result = importer.run(o, progress, &out.outcome, &out.error);
    return out;
}

} // namespace

// Tests with a _data function run once for each of its rows, with a new application, database or
// directory each time, so no row depends on another.
class ExchangeTest : public QObject {
    Q_OBJECT
private slots:
    void formulaTextsAreMarkedAndComeBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "张三" << "张三";
        QTest::newRow("equals") << "=1+1" << "'=1+1";
        QTest::newRow("plus") << "+86" << "'+86";
        QTest::newRow("minus") << "-5" << "'-5";
        QTest::newRow("at") << "@x" << "'@x";
        QTest::newRow("tab") << "\tx" << "'\tx";
        QTest::newRow("carriage return") << "\rx" << "'\rx";
        // The second apostrophe is needed for the way back: written unchanged, this text would
        // read as "=x".
        QTest::newRow("marked already") << "'=x" << "''=x";
        // Here nothing that needs a mark follows the apostrophe, so it is left alone in both
        // directions.
        QTest::newRow("apostrophe only") << "'x" << "'x";
        QTest::newRow("empty") << "" << "";
    }
    void formulaTextsAreMarkedAndComeBack()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QCOMPARE(CellText::guarded(text), written);
        QCOMPARE(CellText::unguarded(written), text);
    }

    // Each list goes through both formats with five rows; one more case has enough customers for
    // the CSV writer to need several chunks.
    void everyListExportsAndImportsBackUnchanged_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<Format>("format");
        QTest::addColumn<int>("rows");
        for (const char *table : {"atc1", "atc2", "vtv1", "vtv2", "vtv3", "vtv4", "utm1"}) {
            QTest::addRow("%s xlsx", table) << QString(table) << Format::Xlsx << 5;
            QTest::addRow("%s csv", table) << QString(table) << Format::Csv << 5;
        }
        // A CSV file is written in chunks of whole lines: many chunks.
        QTest::addRow("atc1 csv, many chunks") << QString("atc1") << Format::Csv << 1500;
    }
    // Exports a list, then compares with the rows stored before: lists that can be imported are
    // deleted and imported again, the others are read back and compared cell by cell.
    void everyListExportsAndImportsBackUnchanged()
    {
        QFETCH(QString, table);
        QFETCH(Format, format);
        QFETCH(int, rows);
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        const QSqlDatabase db = f.data()->Con_data();
        // Customers refer to this company. When companies themselves are tested it is simply one
        // row more, and `before` contains it.
        QVERIFY(insertRow(db, "atc2", {{"c1", "北京公司"}, {"c11", "1"}}));
        const qint64 companyKey = TestDb_companyKey(db);
        const ListFields::List *list = ListFields::forTable(table);
        // transaction() and commit() are not const, so they are called on a copy, which shares the
        // connection. One transaction for all inserts spares 1500 separate commits.
        QSqlDatabase(db).transaction();
        fillAwkward(db, *list, rows, companyKey);
        // Customers with the same name and telephone import as one: each gets telephones of its own.
        if (rows > 5)
            QVERIFY(QSqlQuery(db).exec("update atc1 set a3 = '010-' || aid, a5 = '139' || aid"));
        QVERIFY(QSqlDatabase(db).commit());
        RecordSet *records = nullptr;
        for (RecordSet *r : {f.data()->atc1_all, f.data()->atc2_all, f.data()->vtv1_all, f.data()->vtv2_all,
                             f.data()->vtv3_all, f.data()->vtv4_all, f.data()->utm1_all}) {
            if (r->table() == table)
                records = r;
        }
        // The rows were inserted behind the record set's back, so it has to be rerun first.
        QVERIFY(records->rerun());
        const QList<QStringList> before = storedRows(db, table);

        QTemporaryDir dir;
        const QString path = dir.filePath(format == Format::Xlsx ? "list.xlsx" : "list.csv");
        QString error;
        qint64 written = 0;
        QCOMPARE(Exporter::write(db, path, {sourceFor(records)}, {}, &error, &written), Exporter::Result::Done);
        QCOMPARE(written, qint64(before.size()));
        // Hidden files are listed too, so a temporary file left beside the finished one would fail
        // the test.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});

        if (list->importable) {
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("delete from %1").arg(table)));
            // Another company in the table must not be taken for a duplicate nor be altered; it is
            // removed from the result before the comparison. For customers, atc2 was not emptied,
            // so their company keeps its key.
            if (table == "atc2")
                QVERIFY(insertRow(db, "atc2", {{"c1", "别的公司"}, {"c11", "2"}}));
            const Imported imported = importFile(db, table, path);
            QVERIFY2(imported.result == Importer::Result::Done, qPrintable(imported.error));
            QCOMPARE(imported.outcome.inserted, qint64(before.size()));
            QList<QStringList> after = storedRows(db, table);
            if (table == "atc2")
                after.removeIf([](const QStringList &r) { return r[0] == "别的公司"; });
            QCOMPARE(after, before);
            return;
        }
        // The lists that do not import read back field for field.
        const QList<QStringList> read = readAll(path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // One row more than stored, for the titles.
        QCOMPARE(read.size(), before.size() + 1);
        // The file has the exporter's order of columns, which need not be that of the list, so
        // each cell is put back to its place before comparing.
        const QList<const ListFields::Field *> fields = Exporter::orderedFields(sourceFor(records));
        QList<QStringList> fromFile;
        for (const QStringList &cells : read.mid(1)) {
            // One place fewer than fields, because storedRows() leaves the key out. The - 1 below
            // assumes that the key is the first field: a field at index 3 goes to place 2.
            QStringList row(list->fields.size() - 1);
            for (int c = 0; c < fields.size(); ++c) {
                if (fields[c]->column != list->key)
                    row[list->indexOf(fields[c]->column) - 1] = cells.value(c);
            }
            fromFile << row;
        }
        std::sort(fromFile.begin(), fromFile.end());
        QCOMPARE(fromFile, before);
    }

    void workbookHasTitlesNumbersAndNoFormulas()
    {
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        const QSqlDatabase db = f.data()->Con_data();
        QVERIFY(insertRow(db, "vtv4", {{"o1", "=HYPERLINK(\"x\")"}, {"o2", "硬件"}, {"o5", 1200}, {"o10", 7}, {"o11", "新品"}}));
        QVERIFY(f.data()->vtv4_all->rerun());
        QTemporaryDir dir;
        const QString path = dir.filePath("产品.xlsx");
        QString error;
        QCOMPARE(Exporter::write(db, path, {sourceFor(f.data()->vtv4_all)}, {}, &error), Exporter::Result::Done);
        // Looks at the XML itself, because a reader returns texts and would hide whether a cell
        // was written as number, text or formula.
        const QString sheet = QString::fromUtf8(zipPart(path, "xl/worksheets/sheet1.xml"));
        QVERIFY(!sheet.contains("<f>"));
        QVERIFY(sheet.contains("<pane"));                       // titles frozen
        QVERIFY(sheet.contains("<v>1200</v>"));                 // a number as a number
        QVERIFY(sheet.contains("=HYPERLINK"));                  // a text as text
        QVERIFY(QString::fromUtf8(zipPart(path, "xl/workbook.xml")).contains("name=\"产品\""));

        const QString csv = dir.filePath("产品.csv");
        QCOMPARE(Exporter::write(db, csv, {sourceFor(f.data()->vtv4_all)}, {}, &error), Exporter::Result::Done);
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF编号,名称,"));
        // Two steps show here: the mark in front of the equals sign, then the CSV quoting, which
        // doubles the quotes inside: =HYPERLINK("x") ends up as "'=HYPERLINK(""x"")".
        QVERIFY(bytes.contains(",\"'=HYPERLINK(\"\"x\"\")\",硬件,"));
    }

    void cancelledExportLeavesNothingAndKeepsTheOldFile_data()
    {
        QTest::addColumn<Format>("format");
        QTest::newRow("xlsx") << Format::Xlsx;
        QTest::newRow("csv") << Format::Csv;
    }
    // Exports over an existing file and cancels at different moments; its contents must survive
    // and nothing may be left beside it.
    void cancelledExportLeavesNothingAndKeepsTheOldFile()
    {
        QFETCH(Format, format);
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        const QSqlDatabase db = f.data()->Con_data();
        // The last argument is a company key, which only customers use.
        fillAwkward(db, *ListFields::forTable("atc2"), 600, 0);
        QVERIFY(f.data()->atc2_all->rerun());
        QTemporaryDir dir;
        const QString path = dir.filePath(format == Format::Xlsx ? "old.xlsx" : "old.csv");
        writeFile(path, "old contents");
        // 0 cancels at the first report and 256 on the way. 600 lets all rows through and cancels
        // at a report made when they are done, so even then the old file may not have been
        // replaced yet.
        for (qint64 stopAt : {qint64(0), qint64(256), qint64(600)}) {
            QList<qint64> totals;
            QString error;
            const Exporter::Result result = Exporter::write(db, path, {sourceFor(f.data()->atc2_all)},
                                                            [&](qint64 done, qint64 total) {
                                                                totals << total;
                                                                return done < stopAt;
                                                            },
                                                            &error);
            QCOMPARE(result, Exporter::Result::Cancelled);
            // The progress must have been reported at least once, with the full 600 as total each
            // time.
            QVERIFY(!totals.isEmpty() && totals.count(600) == totals.size());
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
            QFile old(path);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("old contents"));
        }
    }

    // Exports three lists in one call. A workbook takes them as sheets in the order of the
    // sources; a CSV file holds a single list, so 张三.csv turns into one file per list with its
    // name added.
    void workspaceListsGoToSheetsOrFilesOfTheirOwn()
    {
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        const QSqlDatabase db = f.data()->Con_data();
        QVERIFY(insertRow(db, "vtv1", {{"e2", "1"}, {"e3", "2008-11-30 09:05"}, {"e5", "拜访"}}));
        QVERIFY(insertRow(db, "vtv2", {{"h1", "1"}, {"h2", "软件"}, {"h4", 2}}));
        QVERIFY(insertRow(db, "vtv3", {{"j1", "1"}, {"j4", "备忘内容"}}));
        QVERIFY(f.data()->vtv1_all->rerun() && f.data()->vtv2_all->rerun() && f.data()->vtv3_all->rerun());
        const QList<Exporter::Source> sources{sourceFor(f.data()->vtv1_all), sourceFor(f.data()->vtv2_all),
                                              sourceFor(f.data()->vtv3_all)};
        QTemporaryDir dir;
        QString error;
        QCOMPARE(Exporter::write(db, dir.filePath("张三.xlsx"), sources, {}, &error), Exporter::Result::Done);
        std::unique_ptr<SheetReader> reader = SheetReader::open(dir.filePath("张三.xlsx"), &error);
        QVERIFY2(reader, qPrintable(error));
        QStringList names;
        for (const SheetReader::Sheet &s : reader->sheets())
            names << s.name;
        QCOMPARE(names, (QStringList{"活动", "分析", "备忘"}));

        QCOMPARE(Exporter::write(db, dir.filePath("张三.csv"), sources, {}, &error), Exporter::Result::Done);
        for (const char *name : {"张三-活动.csv", "张三-分析.csv", "张三-备忘.csv"})
            QVERIFY2(QFile::exists(dir.filePath(name)), name);
    }

    void readersGiveStoredForms_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");   // empty: a workbook of `sheet`
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QList<QStringList>>("rows");
        // The same table for several encodings and separators. The telephone is a text here, and
        // must come out with these digits even where the file holds a number.
        const QList<QStringList> expected{{"中文名", "电话"}, {"王五", "13800138000"}};
        QTest::newRow("csv utf-8 without mark") << "a.csv" << QByteArray("中文名,电话\r\n王五,13800138000\r\n") << QByteArray() << expected;
        QTest::newRow("csv utf-8 with mark, semicolons")
            << "a.csv" << QByteArray("\xEF\xBB\xBF中文名;电话\n王五;13800138000") << QByteArray() << expected;
        QStringEncoder gb("GB18030");
        QTest::newRow("csv gb18030, tabs") << "a.csv" << QByteArray(gb(QString("中文名\t电话\n王五\t13800138000\n"))) << QByteArray() << expected;
        QStringEncoder utf16(QStringConverter::Utf16LE);
        // The encoder writes no byte order mark unless asked, so the two bytes are put in front by
        // hand.
        QTest::newRow("csv utf-16 with mark")
            << "a.txt" << QByteArray("\xFF\xFE") + QByteArray(utf16(QString("中文名\t电话\r\n王五\t13800138000\r\n"))) << QByteArray() << expected;
        // The line break in quotes stays within its cell, and the apostrophe that marks a formula
        // is taken off again.
        QTest::newRow("csv quoted line break and marked formula")
            << "a.csv" << QByteArray("中文名,电话\n\"王\n五\",'=1\n") << QByteArray()
            << QList<QStringList>{{"中文名", "电话"}, {"王\n五", "=1"}};
        // Day 39782 is 2008-11-30, shown as a date because of the cell's format. The large number
        // comes back without exponent or decimals, and the last row stays at two cells, not filled
        // up to three.
        QTest::newRow("xls texts, numbers, dates")
            << "a.xls"
            << xlsBytes("客户", {{{"中文名"}, {"电话"}, {"日期"}},
                                 {{"王五"}, {"", 13800138000.0, true}, {"", 39782, true, true}},
                                 {{"赵六"}, {"", 1.5, true}}})
            << QByteArray()
            << QList<QStringList>{{"中文名", "电话", "日期"}, {"王五", "13800138000", "2008-11-30"}, {"赵六", "1.5"}};
        // The first three cells point into the shared texts of workbookParts(). The formula would
        // give 2, but the value stored with it is what counts.
        QTest::newRow("xlsx shared, inline, number, formula")
            << "a.xlsx" << QByteArray()
            << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
                          "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>2</v></c><c r=\"B2\"><f>1+1</f><v>13800138000</v></c></row>")
            << expected;
        // The missing B1 becomes an empty cell. The fraction .378472222 of a day is 09:05, and 0.5
        // has no whole day, so only the time 12:00 is left. The escape _x000D_ stands for a
        // carriage return.
        QTest::newRow("xlsx dates, times, gaps")
            << "a.xlsx" << QByteArray()
            << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>x_x000D_y</t></is></c>"
                          "<c r=\"C1\" s=\"1\"><v>39782</v></c><c r=\"D1\" s=\"2\"><v>39782.378472222</v></c>"
                          "<c r=\"E1\" s=\"2\"><v>0.5</v></c><c r=\"F1\"><v>1.5</v></c>"
                          "<c r=\"G1\" t=\"str\"><f>A1</f><v>cached</v></c></row>")
            << QList<QStringList>{{"x\ry", "", "2008-11-30", "2008-11-30 09:05", "12:00", "1.5", "cached"}};
    }
    void readersGiveStoredForms()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, sheet);
        QFETCH(QList<QStringList>, rows);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        // Without ready bytes, the row describes a sheet and the workbook is built around it.
        if (bytes.isEmpty())
            QVERIFY(!workbookBytes(path, workbookParts(sheet)).isEmpty());
        else
            writeFile(path, bytes);
        QString error;
        QCOMPARE(readAll(path, &error), rows);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void hostileFilesAreRefusedAndStoreNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");     // empty: a workbook of `sheet`, `extra` and `state`
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<QString>("says");
        // These cells have no reference, so their columns follow from their order alone.
        const QByteArray titles("<row r=\"1\"><c t=\"inlineStr\"><is><t>中文名</t></is></c><c t=\"inlineStr\"><is><t>电话</t></is></c></row>");
        QTest::newRow("text named xlsx") << "a.xlsx" << QByteArray("中文名,电话\n") << QByteArray() << QByteArray() << QByteArray()
                                         << "不是 Excel 工作簿 (.xlsx)";
        QTest::newRow("damaged zip") << "a.xlsx" << QByteArray("PK\x03\x04garbage that is not a zip") << QByteArray()
                                     << QByteArray() << QByteArray() << "已经损坏";
        // The signature of a compound file filled up to a header of 512 bytes, then the name
        // EncryptedPackage in UTF-16. The length is given because the text contains zero bytes, at
        // which it would otherwise end.
        QByteArray encrypted("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        encrypted += QByteArray(504, '\0') + QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
        QTest::newRow("encrypted workbook") << "a.xlsx" << encrypted << QByteArray() << QByteArray() << QByteArray() << "加密";
        QTest::newRow("workbook named xls") << "a.xls" << QByteArray("PK\x03\x04rest", 8) << QByteArray() << QByteArray()
                                            << QByteArray() << "请把文件名的结尾改为 .xlsx";
        QTest::newRow("text named xls") << "a.xls" << QByteArray("中文名,电话\n") << QByteArray() << QByteArray() << QByteArray()
                                        << "不是 Excel 工作簿 (.xls)";
        // The signature is right and the rest is not, so the file is known as a workbook first and
        // refused as damaged afterwards.
        QTest::newRow("damaged xls") << "a.xls" << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\x07')
                                     << QByteArray() << QByteArray() << QByteArray() << "已经损坏";
        QTest::newRow("empty sheet") << "a.xlsx" << QByteArray() << QByteArray() << QByteArray() << QByteArray() << "没有可导入的行";
        QTest::newRow("titles only") << "a.xlsx" << QByteArray() << titles << QByteArray() << QByteArray() << "没有可导入的行";
        // The sheet has only two rows; the number comes from the row's own reference, so the limit
        // applies to positions and not to a count of rows.
        QTest::newRow("1048576 rows") << "a.xlsx" << QByteArray()
                                      << titles + "<row r=\"1048576\"><c t=\"inlineStr\"><is><t>x</t></is></c></row>"
                                      << QByteArray() << QByteArray() << "超过 1000000 行 (第 1048576 行)";
        // B2 is left out on purpose: the message must name column C by its reference, not call it
        // the second cell.
        QTest::newRow("cell of 100000 characters")
            << "a.xlsx" << QByteArray()
            << titles + "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>x</t></is></c><c r=\"C2\" t=\"inlineStr\"><is><t>"
                   + QByteArray(100000, 'x') + "</t></is></c></row>"
            << QByteArray() << QByteArray() << "第 2 行 C 列 的内容超过 32767 个字符";
        QTest::newRow("csv cell of 100000 characters") << "a.csv" << "中文名,电话\n王五,\"" + QByteArray(100000, '1') + "\"\n"
                                                       << QByteArray() << QByteArray() << QByteArray() << "第 2 行 B 列 的内容超过";
        QTest::newRow("merged cells") << "a.xlsx" << QByteArray()
                                      << titles + "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>王五</t></is></c></row>"
                                      << QByteArray("<mergeCells count=\"1\"><mergeCell ref=\"A2:B3\"/></mergeCells>") << QByteArray()
                                      << "合并的单元格 (A2:B3,从第 2 行 A 列起)";
        QTest::newRow("hidden sheet") << "a.xlsx" << QByteArray() << titles << QByteArray() << QByteArray("state=\"hidden\"")
                                      << "是隐藏的";
        QTest::newRow("csv unknown encoding") << "a.csv" << QByteArray("caf\xE9 au lait,\xFF\xFE\x80\n") << QByteArray()
                                              << QByteArray() << QByteArray() << "编码无法识别";
        // The length is passed along because the bytes contain zeros.
        QTest::newRow("csv binary") << "a.csv" << QByteArray("\x01\x00\x02\x00zz", 6) << QByteArray() << QByteArray()
                                    << QByteArray() << "编码无法识别";
        // The quote opens in row 2 and runs to the end of the file; the message names the row
        // where it began.
        QTest::newRow("csv unclosed quote") << "a.csv" << QByteArray("中文名,电话\n\"王五,1\n") << QByteArray() << QByteArray()
                                            << QByteArray() << "第 2 行的引号没有结束";
        QTest::newRow("unknown ending") << "a.ods" << QByteArray("x") << QByteArray() << QByteArray() << QByteArray()
                                        << "只能导入 Excel 工作簿";
    }
    // Whatever the stage at which a file is refused, the message has to give the reason and the
    // path, and no customer may be stored, not even from rows read before the trouble.
    void hostileFilesAreRefusedAndStoreNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, sheet);
        QFETCH(QByteArray, extra);
        QFETCH(QByteArray, state);
        QFETCH(QString, says);
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (bytes.isEmpty())
            QVERIFY(!workbookBytes(path, workbookParts(sheet, extra, state)).isEmpty());
        else
            writeFile(path, bytes);
        // The handler is reached only for files a reader could open; importFile() returns earlier
        // for the others.
        const Imported imported = importFile(f.data()->Con_data(), "atc1", path, [](Importer::Options &o) {
            // Titles are matched where the file has them; otherwise the first two columns.
            if (o.mapping[1] < 0) {
                // The mapping is indexed by field and holds a column of the file, negative where
                // no title matched.
                o.mapping[1] = 0;
                o.mapping[4] = 1;
            }
        });
        QCOMPARE(imported.result, Importer::Result::Failed);
        QVERIFY2(imported.error.contains(says), qPrintable(imported.error));
        QVERIFY2(imported.error.contains(QDir::toNativeSeparators(path)), qPrintable(imported.error));
        QCOMPARE(storedRows(f.data()->Con_data(), "atc1").size(), 0);
    }

    void rowsThatFailTheirChecksAreSkippedWithTheReason_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QStringList>("skipped");   // "row: part of the reason"
        QTest::addColumn<int>("stored");
        QTest::newRow("customer without name or phone")
            << "atc1" << QByteArray("中文名,电话\n王五,1\n,2\n赵六,\n") << QStringList{"3: “中文名”为空", "4: “电话”为空"} << 1;
        // Ten characters are still accepted and eleven are not, so the limit is tested on both
        // sides. Row numbers count the titles as row 1.
        QTest::newRow("customer name too long")
            << "atc1" << QByteArray("中文名,电话\n一二三四五六七八九十,1\n一二三四五六七八九十一,2\n")
            << QStringList{"3: “中文名”超过 10 个字符 (有 11 个)"} << 1;
        // 丁 has the smallest 64-bit number and an empty stock, 戊 has blanks around the 7 and a
        // plus before the 3. Both are accepted, and their values are looked up at the end of the
        // test.
        QTest::newRow("product numbers")
            << "vtv4" << QByteArray("名称,大类,状态,成本价,库存量\n甲,硬件,新品,1.5,1\n乙,硬件,新品,12,abc\n丙,硬件,新品,"
                                    "99999999999999999999,0\n丁,硬件,新品,-9223372036854775808,\n戊,硬件,新品, 7 ,+3\n")
            << QStringList{"2: “成本价”的值“1.5”不是整数", "3: “库存量”的值“abc”不是整数",
                           "4: “成本价”的值“99999999999999999999”太大"} << 2;
        QTest::newRow("product without category")
            << "vtv4" << QByteArray("名称,大类,状态\n甲,,新品\n") << QStringList{"2: “大类”为空"} << 0;
        // The second row has two characters where one is allowed, the third an empty required
        // field.
        QTest::newRow("employee")
            << "utm1" << QByteArray("中文名,性别,身份证号,状态\n甲,男,110101198001010011,正式\n乙,男女,1,正式\n丙,女,,正式\n")
            << QStringList{"3: “性别”超过 1 个字符", "4: “身份证号”为空"} << 1;
        QTest::newRow("company without switchboard")
            << "atc2" << QByteArray("公司名称,总机\n甲公司,\n乙公司,123\n") << QStringList{"2: “总机”为空"} << 1;
    }
    // Runs the check on its own first and then the import over the same file. Both have to agree
    // on the number of accepted rows, and the table must still be empty in between.
    void rowsThatFailTheirChecksAreSkippedWithTheReason()
    {
        QFETCH(QString, table);
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, skipped);
        QFETCH(int, stored);
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        const QSqlDatabase db = f.data()->Con_data();
        QTemporaryDir dir;
        const QString path = dir.filePath("rows.csv");
        writeFile(path, csv);

        // The check lists the same rows as the import, and writes nothing.
        QString error;
        std::unique_ptr<SheetReader> reader = SheetReader::open(path, &error);
        QVERIFY(reader);
        Importer importer(db, *ListFields::forTable(table), *reader);
        const Importer::Options o = optionsFor(importer, *reader);
        Importer::Check check;
        QCOMPARE(importer.check(o, {}, &check, &error), Importer::Result::Done);
        QCOMPARE(check.accepted, qint64(stored));
        QCOMPARE(storedRows(db, table).size(), 0);

        const Imported imported = importFile(db, table, path);
        QVERIFY2(imported.result == Importer::Result::Done, qPrintable(imported.error));
        QStringList got;
        for (const Importer::Problem &p : imported.outcome.skippedRows)
            got << QStringLiteral("%1: %2").arg(p.row).arg(p.reason);
        QCOMPARE(got.size(), skipped.size());
        // Only the beginning is compared, so the table above may leave out the rest of a reason.
        for (int i = 0; i < skipped.size(); ++i)
            QVERIFY2(got[i].startsWith(skipped[i]), qPrintable(got[i]));
        QCOMPARE(imported.outcome.inserted, qint64(stored));
        QCOMPARE(imported.outcome.skipped, qint64(skipped.size()));
        QCOMPARE(storedRows(db, table).size(), stored);
        // Just the case with product numbers stores two products in this table.
        if (table == "vtv4" && stored == 2) {
            // Empty numbers are stored as 0, numbers as numbers.
            QSqlQuery q(db);
            QVERIFY(q.exec("select o5, o10 from vtv4 order by oid"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toLongLong(), std::numeric_limits<qint64>::min());
            QCOMPARE(q.value(1).toLongLong(), 0);
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toLongLong(), 7);
            QCOMPARE(q.value(1).toLongLong(), 3);
        }
    }

    void duplicatesAreSkippedUpdatedOrAdded_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QList<qint64>>("counts");   // inserted, updated, skipped
        QTest::addColumn<QString>("stored");         // the English names stored, by key
        using D = Importer::Duplicates;
        QTest::newRow("customers skip") << "atc1" << int(D::Skip) << QList<qint64>{1, 0, 2} << "old,old,new3";
        // The first two rows of the file both match the same stored customer, one by phone and one
        // by mobile. Both count as updates and the later one wins, so new2 remains. The customer
        // with phone 777 is untouched.
        QTest::newRow("customers update") << "atc1" << int(D::Update) << QList<qint64>{1, 2, 0} << "new2,old,new3";
        QTest::newRow("customers add") << "atc1" << int(D::Add) << QList<qint64>{3, 0, 0} << "old,old,new1,new2,new3";
        QTest::newRow("companies skip") << "atc2" << int(D::Skip) << QList<qint64>{1, 0, 2} << "old,old,new3";
        // Companies match by name: the third has the same switchboard as the stored ones and is
        // still inserted as new.
        QTest::newRow("companies update") << "atc2" << int(D::Update) << QList<qint64>{1, 2, 0} << "new1,new2,new3";
        QTest::newRow("companies add") << "atc2" << int(D::Add) << QList<qint64>{3, 0, 0} << "old,old,new1,new2,new3";
    }
    // Imports three rows of which two match stored records, with each way of treating duplicates.
    // The English name tells afterwards which rows were kept, replaced or added.
    void duplicatesAreSkippedUpdatedOrAdded()
    {
        QFETCH(QString, table);
        QFETCH(int, choice);
        QFETCH(QList<qint64>, counts);
        QFETCH(QString, stored);
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        const QSqlDatabase db = f.data()->Con_data();
        QTemporaryDir dir;
        const QString path = dir.filePath("dup.csv");
        QString english;
        if (table == "atc1") {
            // Stored: 张三 with phone 123 and mobile 456, 张三 with phone 777.
            QVERIFY(insertRow(db, "atc1", {{"a1", "张三"}, {"a2", "old"}, {"a3", "123"}, {"a5", "456"}, {"a14", "0"}}));
            QVERIFY(insertRow(db, "atc1", {{"a1", "张三"}, {"a2", "old"}, {"a3", "777"}, {"a5", ""}, {"a14", "0"}}));
            // Same phone; same mobile; same name with another phone.
            writeFile(path, "中文名,英文名,电话,手机\n张三,new1,123,\n张三,new2,999,456\n张三,new3,888,\n");
            english = "a2";
        } else {
            QVERIFY(insertRow(db, "atc2", {{"c1", "甲公司"}, {"c2", "old"}, {"c11", "1"}}));
            QVERIFY(insertRow(db, "atc2", {{"c1", "乙公司"}, {"c2", "old"}, {"c11", "1"}}));
            writeFile(path, "公司名称,英文名称,总机\n甲公司,new1,1\n乙公司,new2,1\n丙公司,new3,1\n");
            english = "c2";
        }
        // The choice travels through the test table as an int and becomes the enum again here.
        const Imported imported = importFile(db, table, path, [choice](Importer::Options &o) {
            o.duplicates = Importer::Duplicates(choice);
        });
        QVERIFY2(imported.result == Importer::Result::Done, qPrintable(imported.error));
        QCOMPARE((QList<qint64>{imported.outcome.inserted, imported.outcome.updated, imported.outcome.skipped}), counts);
        QSqlQuery q(db);
        // Ordering by key puts the records that were there first in front of the added ones.
        QVERIFY(q.exec(QStringLiteral("select %1 from %2 order by %3").arg(english, table, ListFields::forTable(table)->key)));
        QStringList got;
        while (q.next())
            got << q.value(0).toString();
        QCOMPARE(got.join(','), stored);
    }

    void aCompanyNoneHasIsMadeOrLeftOut_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("companies");
        QTest::addColumn<QString>("customers");  // a14/a18 of each customer
        using M = Importer::MissingCompany;
        // Two customers name 新公司, yet it is made once and both get key 2. The customer without a
        // company gets key 0 and an empty name, and no company is made for the blank.
        QTest::newRow("create") << int(M::Create) << "甲公司,新公司" << "1/甲公司,2/新公司,2/新公司,0/";
        // A company that is not found leaves the same values as an empty one, so its name is not
        // kept with the customer.
        QTest::newRow("leave") << int(M::Leave) << "甲公司" << "1/甲公司,0/,0/,0/";
    }
    // The keys 1 and 2 in the expected texts hold because the database is new and 甲公司 is its first
    // company.
    void aCompanyNoneHasIsMadeOrLeftOut()
    {
        QFETCH(int, choice);
        QFETCH(QString, companies);
        QFETCH(QString, customers);
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        const QSqlDatabase db = f.data()->Con_data();
        QVERIFY(insertRow(db, "atc2", {{"c1", "甲公司"}, {"c11", "1"}}));
        QTemporaryDir dir;
        const QString path = dir.filePath("c.csv");
        writeFile(path, "中文名,电话,公司\n张三,1,甲公司\n李四,2,新公司\n王五,3,新公司\n赵六,4,\n");
        const Imported imported = importFile(db, "atc1", path, [choice](Importer::Options &o) {
            o.missingCompany = Importer::MissingCompany(choice);
        });
        QVERIFY2(imported.result == Importer::Result::Done, qPrintable(imported.error));
        QCOMPARE(TestDbJoined(db, "select c1 from atc2 order by cid"), companies);
        QCOMPARE(TestDbJoined(db, "select a14 || '/' || a18 from atc1 order by aid"), customers);
    }

    void cancelledOrFailedImportStoresNothing()
    {
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        const QSqlDatabase db = f.data()->Con_data();
        QTemporaryDir dir;
        const QString path = dir.filePath("many.csv");
        QByteArray csv("中文名,电话,公司\n");
        // The customers name three companies in turn, so creating them is part of what has to be
        // undone.
        for (int i = 0; i < 2000; ++i)
            csv += "客户" + QByteArray::number(i) + "," + QByteArray::number(i) + ",公司" + QByteArray::number(i % 3) + "\n";
        writeFile(path, csv);
        // In thousandths: 0 cancels at the first report, 500 halfway, and 1000 only at a report
        // made when the work is complete, which must still undo everything.
        for (int stopAt : {0, 500, 1000}) {
            const Imported imported = importFile(db, "atc1", path, [](Importer::Options &o) {
                o.missingCompany = Importer::MissingCompany::Create;
            }, [stopAt](int permille) { return permille < stopAt; });
            QCOMPARE(imported.result, Importer::Result::Cancelled);
            QCOMPARE(imported.outcome.inserted, 0);
            QCOMPARE(storedRows(db, "atc1").size(), 0);
            QCOMPARE(storedRows(db, "atc2").size(), 0);
        }
        // A row the database refuses takes every row with it.
        QSqlQuery q(db);
        // The index makes the database itself refuse the second phone 1. The importer is told to
        // add duplicates, so it does not skip that row beforehand.
        QVERIFY(q.exec("create unique index refuse_same_phone on atc1 (a3)"));
        writeFile(path, "中文名,电话\n甲,1\n乙,2\n丙,1\n");
        const Imported refused = importFile(db, "atc1", path, [](Importer::Options &o) {
            o.duplicates = Importer::Duplicates::Add;
        });
        QCOMPARE(refused.result, Importer::Result::Failed);
        // The titles are row 1, so 丙 is row 4. The two rows before it had gone in without trouble
        // and must vanish as well.
        QVERIFY2(refused.error.contains("导入第 4 行时出错,没有导入任何记录"), qPrintable(refused.error));
        QCOMPARE(storedRows(db, "atc1").size(), 0);
        QVERIFY(q.exec("drop index refuse_same_phone"));
    }

    // Reads the report back through the ordinary CSV reader, so a reason that starts like a
    // formula or contains quotes has to survive both directions. It needs no database.
    void skippedRowsReportIsACsvFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("report.csv");
        QString error;
        QVERIFY(Importer::saveReport(path, {{3, "“中文名”为空,此项必须填写"}, {7, "=x \"y\""}}, &error));
        QList<QStringList> rows = readAll(path, &error);
        QCOMPARE(rows, (QList<QStringList>{{"行号", "原因"}, {"3", "“中文名”为空,此项必须填写"}, {"7", "=x \"y\""}}));
    }

private:
    // The highest key is the company inserted last. Without companies max() gives a null, which
    // converts to 0.
    static qint64 TestDb_companyKey(const QSqlDatabase &db)
    {
        QSqlQuery q(db);
        q.exec("select max(cid) from atc2");
        return q.next() ? q.value(0).toLongLong() : 0;
    }
    // Returns the error as text instead of failing here, so the caller's comparison fails and
    // shows what the database said.
    static QString TestDbJoined(const QSqlDatabase &db, const QString &sql)
    {
        QSqlQuery q(db);
        if (!q.exec(sql))
            return "<error: " + q.lastError().text() + ">";
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out.join(',');
    }
};

// A single case can be run by giving the program the test's name, a colon and the name of the data
// row.
QTEST_MAIN(ExchangeTest)
#include "tst_exchange.moc"
