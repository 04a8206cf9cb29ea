/*
 * Reads a CSV file as a single sheet and hands its rows to a callback one at a time. start() looks
 * at the first bytes and settles the encoding, the length of the byte-order mark and the
 * separator; read() relies on these, so the factory gives out a reader only after start()
 * succeeded. read() then decodes the file in chunks and runs a character-by-character state
 * machine whose flags outlive a chunk, so quotes, line ends and fields may cross chunk borders.
 */
#include "exchange/CellText.h"
#include "exchange/SheetReader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// The first bytes read to tell the encoding and the separator.
constexpr qint64 SampleSize = 64 * 1024;
constexpr qint64 ChunkSize = 256 * 1024;

class CsvReader : public SheetReader {
public:
    CsvReader(const QString &path) : SheetReader(path) {}

    bool start(QString *error)
    {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly)) {
            *error = inFile(QStringLiteral("无法打开:\n%1").arg(file.errorString()));
            return false;
        }
        const QByteArray sample = file.read(SampleSize);
        // The marks are tested before the zero byte, because UTF-16 text usually holds zero bytes
        // and would be refused by that test.
        if (sample.startsWith("\xEF\xBB\xBF")) {
            m_encoding = "UTF-8";
            m_skip = 3;
        } else if (sample.startsWith("\xFF\xFE")) {
            m_encoding = "UTF-16LE";
            m_skip = 2;
        } else if (sample.startsWith("\xFE\xFF")) {
            m_encoding = "UTF-16BE";
            m_skip = 2;
        } else if (sample.contains('\0')) {
            *error = unknownEncoding();
            return false;
        } else if (decodes(sample, "UTF-8")) {
            // UTF-8 goes first because its byte rules are the stricter ones: GB18030 text rarely
            // passes as UTF-8, while UTF-8 text can pass as GB18030. Plain ASCII ends up here too.
            m_encoding = "UTF-8";
        } else if (decodes(sample, "GB18030")) {
            m_encoding = "GB18030";
        } else {
            *error = unknownEncoding();
            return false;
        }
        // The separator: the one of comma, semicolon and tab that the first
        // line (outside quotes) holds most often.
        QStringDecoder decoder(m_encoding);
        const QString text = decoder(sample.mid(m_skip));
        int counts[3] = {0, 0, 0};
        bool quoted = false;
        for (QChar c : text) {
            // A doubled quote flips the state twice, so it does not disturb the count.
            if (c == QLatin1Char('"'))
                quoted = !quoted;
            else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r')))
                break;
            else if (!quoted && c == QLatin1Char(','))
                ++counts[0];
            else if (!quoted && c == QLatin1Char(';'))
                ++counts[1];
            else if (!quoted && c == QLatin1Char('\t'))
                ++counts[2];
        }
        // Comma wins every tie it is part of and semicolon wins over tab: counts of 1, 2, 2 choose
        // the semicolon, 2, 2, 0 the comma.
        m_separator = QLatin1Char(',');
        if (counts[1] > counts[0] && counts[1] >= counts[2])
            m_separator = QLatin1Char(';');
        else if (counts[2] > counts[0] && counts[2] > counts[1])
            m_separator = QLatin1Char('\t');
        return true;
    }

    QList<Sheet> sheets() const override { return {{QFileInfo(path()).completeBaseName(), false}}; }

    // 0 until read() has set the size; 256 KiB read of 1 MiB gives 250.
    int permille() const override { return m_size > 0 ? int(m_done * 1000 / m_size) : 0; }

    // `error` must be empty on entry: its being filled is what tells a failure from a stop asked
    // for by `row`.
    Read read(int index, const RowFunction &row, QString *error) override
    {
        if (index != 0) {
            *error = inFile(QStringLiteral("只有一个工作表。"));
            return Read::Failed;
        }
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly)) {
            *error = inFile(QStringLiteral("无法打开:\n%1").arg(file.errorString()));
            return Read::Failed;
        }
        m_size = file.size();
        m_done = 0;
        file.seek(m_skip);
        // One decoder serves all chunks and holds back a character cut by a chunk border until its
        // remaining bytes arrive.
        QStringDecoder decoder(m_encoding);

        QStringList cells;
        QString cell;
        bool quoted = false;      // inside a quoted field
        bool quoteSeen = false;   // a quote inside quotes: the end, or the first of two
        bool afterCr = false;     // a carriage return ended the last row
        bool fieldStarted = false;
        qint64 number = 1;
        // Ends the current cell and row. A row of empty cells is counted but not handed on, so the
        // rows after it keep their numbers. False means too many rows, with `error` set, or a
        // `row` that wants no more.
        auto endRow = [&]() -> bool {
            cells << CellText::unguarded(cell);
            cell.clear();
            fieldStarted = false;
            bool any = false;
            for (const QString &c : std::as_const(cells))
                any = any || !c.isEmpty();
            const qint64 n = number++;
            if (n > MaxRows) {
                *error = inFile(QStringLiteral("的行数超过 %1 行 (第 %2 行): 一次最多导入 %1 行,请把它分成几个文件再导入。")
                                    .arg(MaxRows).arg(n));
                return false;
            }
            QStringList done;
            done.swap(cells);
            return !any || row(n, done);
        };
        bool stopped = false;
        while (!file.atEnd()) {
            const QByteArray bytes = file.read(ChunkSize);
            if (bytes.isEmpty() && file.error() != QFile::NoError) {
                *error = inFile(QStringLiteral("读取出错:\n%1").arg(file.errorString()));
                return Read::Failed;
            }
            m_done += bytes.size();
            const QString text = decoder(bytes);
            if (decoder.hasError()) {
                *error = inFile(QStringLiteral("在第 %1 行附近有不是 %2 编码的文字: 请把它另存为 UTF-8 编码的 CSV 文件再导入。")
                                    .arg(number).arg(QString::fromLatin1(m_encoding)));
                return Read::Failed;
            }
            for (QChar c : text) {
                // Takes CR LF as one row end, even when a chunk border falls between them;
                // otherwise each such line would add an empty row and throw the numbers off.
                if (afterCr) {
                    afterCr = false;
                    if (c == QLatin1Char('\n'))
                        continue;
                }
                if (quoted) {
                    // In "a""b" the second quote only sets quoteSeen; the third shows it was half
                    // of a pair, and the cell becomes a"b.
                    if (quoteSeen) {
                        quoteSeen = false;
                        if (c == QLatin1Char('"')) {
                            cell += c;
                            continue;
                        }
                        quoted = false;  // the closing quote: c is read as outside
                    } else if (c == QLatin1Char('"')) {
                        quoteSeen = true;
                        continue;
                    } else {
                        cell += c;
                        // Checked while the cell grows, so that text after an unclosed quote is
                        // not gathered up to the file's end.
                        if (cell.size() > MaxCellLength) {
                            *error = tooLong(number, cells.size() + 1);
                            return Read::Failed;
                        }
                        continue;
                    }
                }
                // A quote opens a quoted field only as its first character; in 5"x it is plain
                // text. fieldStarted is set so that an empty "" still counts as a field.
                if (c == QLatin1Char('"') && !fieldStarted) {
                    quoted = true;
                    fieldStarted = true;
                } else if (c == m_separator) {
                    cells << CellText::unguarded(cell);
                    cell.clear();
                    fieldStarted = false;
                } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
                    afterCr = c == QLatin1Char('\r');
                    if (!endRow()) {
                        stopped = error->isEmpty();
                        break;
                    }
                } else {
                    cell += c;
                    fieldStarted = true;
                    if (cell.size() > MaxCellLength) {
                        *error = tooLong(number, cells.size() + 1);
                        return Read::Failed;
                    }
                }
            }
            if (stopped || !error->isEmpty())
                break;
        }
        if (!error->isEmpty())
            return Read::Failed;
        if (stopped)
            return Read::Stopped;
        // A quote seen last is the closing one, as no second can follow.
        if (quoted && !quoteSeen) {
            *error = inFile(QStringLiteral("第 %1 行的引号没有结束: 文件不完整或者已损坏。").arg(number));
            return Read::Failed;
        }
        // Handles a last row without a line break; after a final break nothing is pending and no
        // extra row arises.
        if (!cells.isEmpty() || !cell.isEmpty() || fieldStarted) {
            if (!endRow())
                return error->isEmpty() ? Read::Stopped : Read::Failed;
        }
        return Read::Done;
    }

private:
    // Judges the sample only; read() still checks each later chunk.
    static bool decodes(const QByteArray &sample, const char *encoding)
    {
        QStringDecoder decoder(encoding);
        // A character cut off at the sample's end is left pending, not an error.
        const QString text = decoder.decode(sample);
        return !decoder.hasError();
    }

    QString unknownEncoding() const
    {
        return inFile(QStringLiteral("的编码无法识别: 只能导入 UTF-8 (可带 BOM)、UTF-16 或 GB18030/GBK 编码的 CSV 文件。"
                                     "请在 Excel 中把它另存为 “CSV UTF-8” 再导入。"));
    }

    QString tooLong(qint64 row, int column) const
    {
        return inFile(QStringLiteral("%1 的内容超过 %2 个字符,无法导入。").arg(cellName(row, column)).arg(MaxCellLength));
    }

    const char *m_encoding = "UTF-8";
    int m_skip = 0;
    QChar m_separator = QLatin1Char(',');
    qint64 m_size = 0;
    qint64 m_done = 0;
};

} // namespace

namespace SheetReaders {

std::unique_ptr<SheetReader> csv(const QString &path, QString *error)
{
    auto reader = std::make_unique<CsvReader>(path);
    if (!reader->start(error))
        return nullptr;
    return reader;
}

} // namespace SheetReaders
