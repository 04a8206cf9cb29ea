/*
 * Runs one SQL statement per source and writes the rows to CSV files or to one xlsx workbook.
 * write() takes each result through orderedFields() for the columns and valueOf() for the values,
 * then passes the rows to a Writer, which must see beginSheet(), then rows, then finish(). A
 * workbook uses one writer for all sources, CSV a new writer and file for each. Everything goes
 * into temporary files beside the targets, which are renamed into place only after all sources
 * were written; until then a failure or a cancel leaves the targets as they were.
 */
#include "exchange/Exporter.h"

#include "exchange/CellText.h"
#include "exchange/RowStream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QStringEncoder>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace Exporter {

namespace {

// A column as written: its field and where the statement gives it.
struct Column {
    const ListFields::Field *field;
    int index;
    double width;
};

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A file name beside `path` that nothing uses, for writing before the move.
QString besideName(const QString &path, QString *error)
{
    const QFileInfo info(path);
    QTemporaryFile reserve(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    // The empty file stays behind to keep the name taken; the writer overwrites it, and write()
    // has Leftovers remove it if it is not moved.
    reserve.setAutoRemove(false);
    if (!reserve.open()) {
        *error = QStringLiteral("无法在文件夹 %1 中写入文件:\n%2").arg(shown(info.absolutePath()), reserve.errorString());
        return {};
    }
    return reserve.fileName();
}

bool moveOver(const QString &from, const QString &to, QString *error)
{
    std::error_code code;
    // Replaces an existing target. The two names share a folder, so the rename stays within one
    // file system.
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), code);
    if (code) {
        *error = QStringLiteral("无法写入文件 %1:\n%2").arg(shown(to), QString::fromLocal8Bit(code.message().c_str()));
        return false;
    }
    return true;
}

// What one row's value is written as.
struct Value {
    QString text;
    bool isNumber = false;
    double number = 0;
};

Value valueOf(const ListFields::Field &field, const QVariant &stored)
{
    Value v;
    v.text = stored.isNull() ? QString() : stored.toString();
    // Only an Integer field whose text parses becomes a number; anything else, such as "12a",
    // stays text.
    if (field.kind == ListFields::Kind::Integer && !v.text.isEmpty()) {
        bool ok = false;
        const qint64 n = v.text.toLongLong(&ok);
        // Larger numbers stay text: a spreadsheet would round them.
        if (ok && n < CellText::ExactNumberLimit && n > -CellText::ExactNumberLimit) {
            v.isNumber = true;
            v.number = double(n);
            // Rewritten so that CSV and workbook agree: "007" becomes 7 in both.
            v.text = QString::number(n);
        }
    }
    return v;
}

// One output file. `key` serves only to name a record in an error message. A false return means
// `error` is set and the file is to be given up.
class Writer {
public:
    virtual ~Writer() = default;
    virtual bool beginSheet(const QString &name, const QList<Column> &columns, QString *error) = 0;
    virtual bool row(const QList<Value> &values, qint64 key, QString *error) = 0;
    virtual bool finish(QString *error) = 0;
};

class CsvWriter : public Writer {
public:
    CsvWriter(const QString &temporary, const QString &target) : m_file(temporary), m_target(target) {}

    bool beginSheet(const QString &, const QList<Column> &columns, QString *error) override
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *error = QStringLiteral("无法写入文件 %1:\n%2").arg(shown(m_target), m_file.errorString());
            return false;
        }
        // The byte-order mark tells spreadsheets the text is UTF-8.
        m_lines = QByteArray("\xEF\xBB\xBF");
        QList<Value> titles;
        for (const Column &c : columns)
            titles.append({c.field->caption});
        append(titles);
        return true;
    }

    bool row(const QList<Value> &values, qint64, QString *error) override
    {
        append(values);
        return m_lines.size() < ChunkBytes || put(error);
    }

    bool finish(QString *error) override
    {
        if (!put(error))
            return false;
        // Flushed by hand because close() would not report a write that fails at this late point.
        if (!m_file.flush()) {
            *error = QStringLiteral("无法写入文件 %1:\n%2").arg(shown(m_target), m_file.errorString());
            return false;
        }
        m_file.close();
        return true;
    }

private:
    // Lines are gathered and written a chunk at a time.
    static constexpr qsizetype ChunkBytes = 64 * 1024;

    void append(const QList<Value> &values)
    {
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (i > 0)
                m_lines += ',';
            // Numbers skip the guard: -5 in an Integer field stays -5, while the text -5 gets a
            // "'" so that a spreadsheet does not calculate it.
            appendField(values[i].isNumber ? values[i].text : CellText::guarded(values[i].text));
        }
        m_lines += "\r\n";
    }

    // A field holding a quote, a separator (comma, semicolon, tab) or a line
    // break is quoted, its quotes doubled. The field is encoded straight
    // into the lines; in UTF-8 the bytes of these characters never occur
    // inside another character's, so the bytes are looked at.
    void appendField(QStringView text)
    {
        const qsizetype start = m_lines.size();
        // Makes room for the longest possible result, encodes in place and cuts the buffer back to
        // what was used, which spares a temporary per field.
        m_lines.resize(start + m_utf8.requiredSpace(text.size()));
        char *end = m_utf8.appendToBuffer(m_lines.data() + start, text);
        m_lines.resize(end - m_lines.constData());
        auto special = [](char c) { return c == '"' || c == ',' || c == ';' || c == '\t' || c == '\n' || c == '\r'; };
        if (std::none_of(m_lines.cbegin() + start, m_lines.cend(), special))
            return;
        // The copy is needed because the field's bytes are rewritten in the same buffer; a"b
        // becomes "a""b".
        const QByteArray field = m_lines.sliced(start);
        m_lines.truncate(start);
        m_lines += '"';
        for (char c : field) {
            if (c == '"')
                m_lines += '"';
            m_lines += c;
        }
        m_lines += '"';
    }

    bool put(QString *error)
    {
        if (m_file.write(m_lines) != m_lines.size()) {
            *error = QStringLiteral("无法写入文件 %1:\n%2").arg(shown(m_target), m_file.errorString());
            return false;
        }
        m_lines.resize(0);  // keeps its room for the next chunk
        return true;
    }

    QFile m_file;
    QString m_target;
    QByteArray m_lines;
    // Stateless, so that half a surrogate pair at the end of one field is not carried into the
    // next.
    QStringEncoder m_utf8{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
};

class XlsxWriter : public Writer {
public:
    XlsxWriter(const QString &temporary, const QString &target) : m_target(target)
    {
        lxw_workbook_options options = {};
        // Rows go to disk as the next one begins, which keeps memory low but demands that they are
        // written from top to bottom and not revisited.
        options.constant_memory = LXW_TRUE;
        options.use_zip64 = LXW_TRUE;
        m_book = workbook_new_opt(QFile::encodeName(temporary).constData(), &options);
        if (m_book) {
            m_bold = workbook_add_format(m_book);
            format_set_bold(m_bold);
        }
    }
    ~XlsxWriter() override
    {
        // Frees a workbook that was not finished, without writing it; after finish() the pointer
        // is null, as workbook_close() has freed it.
        if (m_book)
            lxw_workbook_free(m_book);
    }

    bool beginSheet(const QString &name, const QList<Column> &columns, QString *error) override
    {
        if (!m_book) {
            *error = QStringLiteral("无法写入文件 %1: 无法创建工作簿。").arg(shown(m_target));
            return false;
        }
        // Null comes back for a name Excel does not allow, such as one over 31 characters, or one
        // already used in this workbook.
        m_sheet = workbook_add_worksheet(m_book, name.toUtf8().constData());
        if (!m_sheet) {
            *error = QStringLiteral("无法写入文件 %1: 无法创建工作表“%2”。").arg(shown(m_target), name);
            return false;
        }
        m_columns = columns;
        m_row = 0;
        for (int c = 0; c < columns.size(); ++c)
            worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), columns[c].width, nullptr);
        worksheet_freeze_panes(m_sheet, 1, 0);
        for (int c = 0; c < columns.size(); ++c) {
            if (!check(worksheet_write_string(m_sheet, 0, lxw_col_t(c), columns[c].field->caption.toUtf8().constData(), m_bold),
                       0, c, error))
                return false;
        }
        ++m_row;
        return true;
    }

    bool row(const QList<Value> &values, qint64 key, QString *error) override
    {
        // Rows count from 0 and the captions take the first, so with LXW_ROW_MAX at 1048576 the
        // last usable m_row is 1048575 and a sheet holds 1048575 records.
        if (m_row > LXW_ROW_MAX - 1) {
            *error = QStringLiteral("无法写入文件 %1: 一个工作表最多放 %2 行,请先用搜索缩小列表,或者导出为 CSV 文件。")
                         .arg(shown(m_target)).arg(LXW_ROW_MAX - 1);
            return false;
        }
        for (int c = 0; c < values.size(); ++c) {
            const Value &v = values[c];
            lxw_error e = LXW_NO_ERROR;
            if (v.isNumber)
                e = worksheet_write_number(m_sheet, m_row, lxw_col_t(c), v.number, nullptr);
            else if (!v.text.isEmpty())
                e = worksheet_write_string(m_sheet, m_row, lxw_col_t(c), v.text.toUtf8().constData(), nullptr);
            if (e == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED) {
                *error = QStringLiteral("无法写入文件 %1: 编号为 %2 的记录的“%3”超过 %4 个字符,Excel 工作簿放不下;请导出为 CSV 文件。")
                             .arg(shown(m_target)).arg(key).arg(m_columns[c].field->caption).arg(32767);
                return false;
            }
            if (!check(e, m_row, c, error))
                return false;
        }
        ++m_row;
        return true;
    }

    bool finish(QString *error) override
    {
        // Writes the file and frees the workbook even when it fails, so the pointer is dropped
        // before the result is looked at.
        const lxw_error e = workbook_close(m_book);
        m_book = nullptr;
        if (e != LXW_NO_ERROR) {
            *error = QStringLiteral("无法写入文件 %1:\n%2").arg(shown(m_target), QString::fromUtf8(lxw_strerror(e)));
            return false;
        }
        return true;
    }

private:
    bool check(lxw_error e, lxw_row_t, int, QString *error)
    {
        if (e == LXW_NO_ERROR)
            return true;
        *error = QStringLiteral("无法写入文件 %1:\n%2").arg(shown(m_target), QString::fromUtf8(lxw_strerror(e)));
        return false;
    }

    QString m_target;
    lxw_workbook *m_book = nullptr;
    lxw_format *m_bold = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_row_t m_row = 0;
    QList<Column> m_columns;
};

// Removes the files written beside their targets unless they were moved.
struct Leftovers {
    QStringList files;
    ~Leftovers()
    {
        for (const QString &f : files)
            QFile::remove(f);
    }
};

} // namespace

Format formatOf(const QString &path)
{
    // Any suffix but csv, a missing one included, means a workbook: "list.CSV" is CSV, "list" is
    // not.
    return QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0 ? Format::Csv : Format::Xlsx;
}

// Only CSV with several sources needs more than one file: out.csv with the sheets A and B gives
// out-A.csv and out-B.csv, in the order of the sources, which write() relies on.
QStringList filesFor(const QString &path, const QList<Source> &sources)
{
    if (formatOf(path) != Format::Csv || sources.size() <= 1)
        return {path};
    const QFileInfo info(path);
    QStringList out;
    for (const Source &s : sources) {
        const QString sheet = s.sheetName.isEmpty() ? s.list->name : s.sheetName;
        out << info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('-') + sheet + QStringLiteral(".csv");
    }
    return out;
}

// Shown columns come first in their shown order, then the rest in list order: with fields a, b, c
// and c, a shown, the result is c, a, b. An unknown or repeated shown column adds nothing.
QList<const ListFields::Field *> orderedFields(const Source &source)
{
    QList<const ListFields::Field *> out;
    for (const QString &column : source.shownColumns) {
        const ListFields::Field *f = source.list->field(column);
        if (f && !out.contains(f))
            out << f;
    }
    for (const ListFields::Field &f : source.list->fields) {
        if (!out.contains(&f))
            out << &f;
    }
    return out;
}

// `rows` is kept up to date while writing, so it also tells how far a failed or cancelled run
// came.
Result write(const QSqlDatabase &db, const QString &path, const QList<Source> &sources, const Progress &progress,
             QString *error, qint64 *rows)
{
    qint64 written = 0;
    if (rows)
        *rows = 0;
    const Format format = formatOf(path);
    const QStringList targets = filesFor(path, sources);
    qint64 total = 0;
    for (const Source &s : sources)
        total += std::max<qint64>(0, RowStream::count(db, s.statement, s.bindings));

    // Declared before the writer so that it is destroyed after it: the writer lets go of its file
    // before the file is removed.
    Leftovers leftovers;
    QStringList temporaries;
    std::unique_ptr<Writer> writer;
    for (int n = 0; n < sources.size(); ++n) {
        const Source &source = sources[n];
        // A workbook has one target, so every later source falls back to it.
        const QString target = targets.value(n, targets.last());
        if (!writer) {
            const QString temporary = besideName(target, error);
            if (temporary.isEmpty())
                return Result::Failed;
            leftovers.files << temporary;
            temporaries << temporary;
            if (format == Format::Csv)
                writer = std::make_unique<CsvWriter>(temporary, target);
            else
                writer = std::make_unique<XlsxWriter>(temporary, target);
        }
        RowStream stream(db);
        if (!stream.start(source.statement, source.bindings, error))
            return Result::Failed;
        const QSqlRecord record = stream.query().record();
        QList<Column> columns;
        const QList<const ListFields::Field *> fields = orderedFields(source);
        for (const ListFields::Field *f : fields) {
            const int shownAt = source.shownColumns.indexOf(f->column);
            const int chars = shownAt >= 0 ? source.shownWidths.value(shownAt) : 0;
            const int index = record.indexOf(f->column);
            if (index < 0) {
                *error = QStringLiteral("无法导出“%1”: 读出的记录中没有字段 %2。").arg(source.list->name, f->column);
                return Result::Failed;
            }
            // Without a shown width the caption decides, with 8 as the least: 3 characters give
            // 6.6 and so 8, 5 characters give 11.
            columns.append({f, index, chars > 0 ? double(chars) : std::max(8.0, f->caption.size() * 2.2)});
        }
        const int keyIndex = record.indexOf(source.list->key);
        const QString sheet = source.sheetName.isEmpty() ? source.list->name : source.sheetName;
        if (!writer->beginSheet(sheet, columns, error))
            return Result::Failed;
        QSqlQuery &query = stream.query();
        QList<Value> values;
        values.reserve(columns.size());
        while (query.next()) {
            values.clear();
            for (const Column &c : std::as_const(columns))
                values.append(valueOf(*c.field, query.value(c.index)));
            if (!writer->row(values, keyIndex >= 0 ? query.value(keyIndex).toLongLong() : 0, error))
                return Result::Failed;
            ++written;
            if (rows)
                *rows = written;
            // Asks after every 256th row, counted over all sources. Rows may have been added since
            // they were counted, so the total is raised to `written` where needed.
            if ((written & 255) == 0 && progress && !progress(written, std::max(total, written)))
                return Result::Cancelled;
        }
        // next() is false both at the end and on an error, so only this tells a complete result
        // from a broken one.
        if (query.lastError().isValid()) {
            *error = query.lastError().text();
            return Result::Failed;
        }
        if (format == Format::Csv) {
            if (!writer->finish(error))
                return Result::Failed;
            writer.reset();
        }
    }
    if (writer && !writer->finish(error))
        return Result::Failed;
    // The last chance to cancel, since the moves below change the targets.
    if (progress && !progress(written, std::max(total, written)))
        return Result::Cancelled;
    for (int i = 0; i < temporaries.size(); ++i) {
        if (!moveOver(temporaries[i], targets.value(i, targets.last()), error))
            return Result::Failed;
        // A moved file leaves the list, as the clean-up is only for files still under their
        // temporary names.
        leftovers.files.removeAll(temporaries[i]);
    }
    return Result::Done;
}

} // namespace Exporter
