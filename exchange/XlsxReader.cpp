#include "exchange/SheetReader.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <unzip.h>

namespace {

// One part of the workbook's zip file, read as it is unpacked.
class ZipPart : public QIODevice {
public:
    explicit ZipPart(unzFile zip) : m_zip(zip) {}
    ~ZipPart() override { close(); }

    // 0: opened; otherwise why not (a minizip error, or 1 for an encrypted part).
    int openPart(const QString &name)
    {
        int result = unzLocateFile(m_zip, name.toUtf8().constData(), 1);
        if (result != UNZ_OK)
            return result;
        unz_file_info64 info;
        result = unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0);
        if (result != UNZ_OK)
            return result;
        if (info.flag & 1)
            return 1;
        result = unzOpenCurrentFile(m_zip);
        if (result != UNZ_OK)
            return result;
        m_size = qint64(info.uncompressed_size);
        m_open = true;
        QIODevice::open(QIODevice::ReadOnly);
        return 0;
    }
    void close() override
    {
        if (m_open)
            unzCloseCurrentFile(m_zip);
        m_open = false;
        QIODevice::close();
    }
    bool isSequential() const override { return true; }
    qint64 unpackedSize() const { return m_size; }
    qint64 unpacked() const { return m_read; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const int got = unzReadCurrentFile(m_zip, data, unsigned(std::min<qint64>(maxSize, 1 << 20)));
        if (got < 0) {
            setErrorString(QStringLiteral("zip %1").arg(got));
            return -1;
        }
        m_read += got;
        return got;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    unzFile m_zip;
    bool m_open = false;
    qint64 m_size = 0;
    qint64 m_read = 0;
};

// Shared strings beyond this many characters are refused (the memory they take).
constexpr qint64 MaxSharedCharacters = 48 * 1024 * 1024;

// Built-in number formats that show dates or times.
bool builtInDateFormat(int id)
{
    return (id >= 14 && id <= 22) || (id >= 45 && id <= 47) || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
}

// A custom number format shows a date or time when it has d, m, y, h or s
// outside quotes, brackets and escapes.
bool customDateFormat(const QString &code)
{
    bool quoted = false;
    int bracket = 0;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*'))
            ++i;
        else if (c == QLatin1Char('['))
            ++bracket;
        else if (c == QLatin1Char(']'))
            bracket = std::max(0, bracket - 1);
        else if (bracket == 0 && QStringLiteral("dmyhsDMYHS").contains(c))
            return true;
    }
    return false;
}

// The column of a cell reference such as "C12" (1-based), 0 when there is none.
int referenceColumn(QStringView reference)
{
    int column = 0;
    for (QChar c : reference) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            column = column * 26 + (u - u'A' + 1);
        else if (u >= u'a' && u <= u'z')
            column = column * 26 + (u - u'a' + 1);
        else
            break;
        if (column > 16384)
            return -1;
    }
    return column;
}

qint64 referenceRow(QStringView reference)
{
    int i = 0;
    while (i < reference.size() && reference[i].isLetter())
        ++i;
    bool ok = false;
    const qint64 row = reference.mid(i).toLongLong(&ok);
    return ok ? row : 0;
}

class XlsxReader : public SheetReader {
public:
    XlsxReader(const QString &path) : SheetReader(path) {}
    ~XlsxReader() override
    {
        if (m_zip)
            unzClose(m_zip);
    }

    bool start(QString *error)
    {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly)) {
            *error = inFile(QStringLiteral("无法打开:\n%1").arg(file.errorString()));
            return false;
        }
        const QByteArray head = file.read(8);
        if (head.startsWith("\xD0\xCF\x11\xE0")) {
            // An Office compound file: an encrypted workbook keeps its
            // contents in a stream named EncryptedPackage.
            const QByteArray name = QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
            QByteArray all = head + file.read(8 * 1024 * 1024);
            if (all.contains(name))
                *error = inFile(QStringLiteral("是加密 (设有打开密码) 的工作簿,无法读取: 请在 Excel 中去掉密码后另存,再导入。"));
            else
                *error = inFile(QStringLiteral("不是 .xlsx 工作簿,而是旧格式的 Excel 文件: 请把文件名的结尾改为 .xls 再导入。"));
            return false;
        }
        if (!head.startsWith("PK\x03\x04")) {
            *error = inFile(QStringLiteral("不是 Excel 工作簿 (.xlsx),或者已经损坏。"));
            return false;
        }
        file.close();
        m_zip = unzOpen64(QFile::encodeName(path()).constData());
        if (!m_zip) {
            *error = inFile(QStringLiteral("已经损坏,无法作为 Excel 工作簿 (.xlsx) 打开。"));
            return false;
        }
        return readWorkbook(error) && readStyles(error) && readSharedStrings(error);
    }

    QList<Sheet> sheets() const override { return m_sheets; }
    int permille() const override { return m_permille; }

    Read read(int index, const RowFunction &row, QString *error) override
    {
        if (index < 0 || index >= m_sheets.size()) {
            *error = inFile(QStringLiteral("中没有这个工作表。"));
            return Read::Failed;
        }
        if (m_sheets[index].hidden) {
            *error = inFile(QStringLiteral("的工作表“%1”是隐藏的: 请在 Excel 中取消隐藏,或者选择另一个工作表。").arg(m_sheets[index].name));
            return Read::Failed;
        }
        ZipPart part(m_zip);
        if (!openPart(part, m_sheetParts[index], error))
            return Read::Failed;
        const qint64 total = std::max<qint64>(1, part.unpackedSize());
        m_permille = 0;
        QXmlStreamReader xml(&part);
        QStringList cells;
        qint64 rowNumber = 0;
        qint64 rowsRead = 0;
        bool any = false;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                const QStringView name = xml.name();
                if (name == QLatin1String("row")) {
                    const QStringView r = xml.attributes().value(QLatin1String("r"));
                    rowNumber = r.isEmpty() ? rowNumber + 1 : r.toLongLong();
                    if (rowNumber > MaxRows || ++rowsRead > MaxRows) {
                        *error = inFile(QStringLiteral("的工作表“%1”超过 %2 行 (第 %3 行): 一次最多导入 %2 行,请把它分成几个文件再导入。")
                                            .arg(m_sheets[index].name).arg(MaxRows).arg(rowNumber));
                        return Read::Failed;
                    }
                    cells.clear();
                    any = false;
                } else if (name == QLatin1String("c")) {
                    QString text;
                    int column = 0;
                    if (!readCell(xml, rowNumber, cells.size() + 1, &column, &text, error))
                        return Read::Failed;
                    if (column <= 0 || column < cells.size() + 1)
                        column = int(cells.size()) + 1;
                    while (cells.size() < column - 1)
                        cells << QString();
                    cells << text;
                    any = any || !text.isEmpty();
                } else if (name == QLatin1String("mergeCell")) {
                    const QString ref = xml.attributes().value(QLatin1String("ref")).toString();
                    const QStringView first = QStringView(ref).left(ref.indexOf(QLatin1Char(':')));
                    *error = inFile(QStringLiteral("的工作表“%1”有合并的单元格 (%2,从%3起): 请在 Excel 中取消合并后再导入。")
                                        .arg(m_sheets[index].name, ref, cellName(referenceRow(first), referenceColumn(first))));
                    return Read::Failed;
                }
            } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("row")) {
                m_permille = int(std::min<qint64>(1000, part.unpacked() * 1000 / total));
                if (any && !row(rowNumber, cells))
                    return Read::Stopped;
            }
        }
        if (xml.hasError()) {
            *error = damaged(xml);
            return Read::Failed;
        }
        m_permille = 1000;
        return Read::Done;
    }

private:
    QString damaged(const QXmlStreamReader &xml) const
    {
        return inFile(QStringLiteral("已经损坏,无法读取 (第 %1 行: %2)。").arg(xml.lineNumber()).arg(xml.errorString()));
    }

    bool hasPart(const QString &name) const
    {
        return unzLocateFile(m_zip, name.toUtf8().constData(), 1) == UNZ_OK;
    }

    bool openPart(ZipPart &part, const QString &name, QString *error)
    {
        const int result = part.openPart(name);
        if (result == UNZ_END_OF_LIST_OF_FILE)
            *error = inFile(QStringLiteral("已经损坏: 工作簿中缺少 %1。").arg(name));
        else if (result == 1)
            *error = inFile(QStringLiteral("是加密的,无法读取其中的 %1。").arg(name));
        else if (result != 0)
            *error = inFile(QStringLiteral("已经损坏: 无法读取其中的 %1 (zip 错误 %2)。").arg(name).arg(result));
        return result == 0;
    }

    bool readWorkbook(QString *error)
    {
        QHash<QString, QString> targets;
        {
            ZipPart part(m_zip);
            if (!openPart(part, QStringLiteral("xl/_rels/workbook.xml.rels"), error))
                return false;
            QXmlStreamReader xml(&part);
            while (!xml.atEnd()) {
                if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Relationship")) {
                    QString target = xml.attributes().value(QLatin1String("Target")).toString();
                    target = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
                    targets.insert(xml.attributes().value(QLatin1String("Id")).toString(), target);
                }
            }
            if (xml.hasError()) {
                *error = damaged(xml);
                return false;
            }
        }
        ZipPart part(m_zip);
        if (!openPart(part, QStringLiteral("xl/workbook.xml"), error))
            return false;
        QXmlStreamReader xml(&part);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("workbookPr")) {
                const QStringView flag = xml.attributes().value(QLatin1String("date1904"));
                m_date1904 = flag == QLatin1String("1") || flag == QLatin1String("true");
            } else if (xml.name() == QLatin1String("sheet")) {
                const QXmlStreamAttributes a = xml.attributes();
                QString id;
                for (const QXmlStreamAttribute &attribute : a) {
                    if (attribute.name() == QLatin1String("id"))
                        id = attribute.value().toString();
                }
                const QStringView state = a.value(QLatin1String("state"));
                m_sheets.append({a.value(QLatin1String("name")).toString(), !state.isEmpty() && state != QLatin1String("visible")});
                m_sheetParts.append(targets.value(id));
            }
        }
        if (xml.hasError()) {
            *error = damaged(xml);
            return false;
        }
        if (m_sheets.isEmpty()) {
            *error = inFile(QStringLiteral("中没有工作表。"));
            return false;
        }
        return true;
    }

    bool readStyles(QString *error)
    {
        if (!hasPart(QStringLiteral("xl/styles.xml")))
            return true;
        ZipPart part(m_zip);
        if (!openPart(part, QStringLiteral("xl/styles.xml"), error))
            return false;
        QXmlStreamReader xml(&part);
        QSet<int> dateFormats;
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                const QXmlStreamAttributes a = xml.attributes();
                if (xml.name() == QLatin1String("numFmt")) {
                    if (customDateFormat(a.value(QLatin1String("formatCode")).toString()))
                        dateFormats.insert(a.value(QLatin1String("numFmtId")).toInt());
                } else if (xml.name() == QLatin1String("cellXfs")) {
                    inCellXfs = true;
                } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                    const int id = a.value(QLatin1String("numFmtId")).toInt();
                    m_dateStyles.append(builtInDateFormat(id) || dateFormats.contains(id));
                }
            } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = false;
            }
        }
        if (xml.hasError()) {
            *error = damaged(xml);
            return false;
        }
        return true;
    }

    bool readSharedStrings(QString *error)
    {
        if (!hasPart(QStringLiteral("xl/sharedStrings.xml")))
            return true;
        ZipPart part(m_zip);
        if (!openPart(part, QStringLiteral("xl/sharedStrings.xml"), error))
            return false;
        QXmlStreamReader xml(&part);
        int phonetic = 0;
        bool inItem = false;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (xml.name() == QLatin1String("si")) {
                    inItem = true;
                    m_sharedStart.append(m_shared.size());
                } else if (xml.name() == QLatin1String("rPh")) {
                    ++phonetic;
                } else if (inItem && phonetic == 0 && xml.name() == QLatin1String("t")) {
                    m_shared += unescaped(xml.readElementText());
                    if (m_shared.size() > MaxSharedCharacters) {
                        *error = inFile(QStringLiteral("中的文字太多,无法导入: 请把它分成几个文件。"));
                        return false;
                    }
                }
            } else if (token == QXmlStreamReader::EndElement) {
                if (xml.name() == QLatin1String("rPh"))
                    --phonetic;
                else if (xml.name() == QLatin1String("si"))
                    inItem = false;
            }
        }
        if (xml.hasError()) {
            *error = damaged(xml);
            return false;
        }
        return true;
    }

    // Characters XML cannot carry are written as _xHHHH_.
    static QString unescaped(QString text)
    {
        if (!text.contains(QLatin1String("_x")))
            return text;
        static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
        QString out;
        qsizetype from = 0;
        for (auto it = escape.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            out += QStringView(text).mid(from, m.capturedStart() - from);
            out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
            from = m.capturedEnd();
        }
        out += QStringView(text).mid(from);
        return out;
    }

    QString shared(qint64 index) const
    {
        if (index < 0 || index >= m_sharedStart.size())
            return {};
        const qint64 start = m_sharedStart[index];
        const qint64 end = index + 1 < m_sharedStart.size() ? m_sharedStart[index + 1] : m_shared.size();
        return m_shared.mid(start, end - start);
    }

    // Reads the cell at a <c> element, up to its end.
    bool readCell(QXmlStreamReader &xml, qint64 rowNumber, int nextColumn, int *column, QString *text, QString *error)
    {
        const QXmlStreamAttributes a = xml.attributes();
        const QString type = a.value(QLatin1String("t")).toString();
        const QStringView reference = a.value(QLatin1String("r"));
        *column = reference.isEmpty() ? nextColumn : referenceColumn(reference);
        const int style = a.hasAttribute(QLatin1String("s")) ? a.value(QLatin1String("s")).toInt() : 0;
        QString value;
        QString inlineText;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (xml.name() == QLatin1String("v"))
                    value = xml.readElementText();
                else if (xml.name() == QLatin1String("t"))
                    inlineText += xml.readElementText();
                else if (xml.name() == QLatin1String("f"))
                    xml.skipCurrentElement();  // the formula: only its last value counts
            } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c")) {
                break;
            }
        }
        if (xml.hasError()) {
            *error = damaged(xml);
            return false;
        }
        if (type == QLatin1String("s")) {
            *text = shared(value.toLongLong());
        } else if (type == QLatin1String("inlineStr")) {
            *text = unescaped(inlineText);
        } else if (type == QLatin1String("str") || type == QLatin1String("e") || type == QLatin1String("d")) {
            *text = unescaped(value);
        } else if (type == QLatin1String("b")) {
            *text = value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        } else if (!value.isEmpty() && style >= 0 && style < m_dateStyles.size() && m_dateStyles[style]) {
            bool ok = false;
            const double serial = value.toDouble(&ok);
            *text = ok ? SheetReaders::serialDateText(serial + (m_date1904 ? 1462 : 0)) : value;
        } else {
            *text = SheetReaders::numberText(value);
        }
        if (text->size() > MaxCellLength) {
            *error = inFile(QStringLiteral("%1 的内容超过 %2 个字符,无法导入。")
                                .arg(cellName(rowNumber, std::max(1, *column))).arg(MaxCellLength));
            return false;
        }
        return true;
    }

    unzFile m_zip = nullptr;
    QList<Sheet> m_sheets;
    QStringList m_sheetParts;
    QList<bool> m_dateStyles;
    bool m_date1904 = false;
    QString m_shared;
    QList<qint64> m_sharedStart;
    int m_permille = 0;
};

} // namespace

namespace SheetReaders {

std::unique_ptr<SheetReader> xlsx(const QString &path, QString *error)
{
    auto reader = std::make_unique<XlsxReader>(path);
    if (!reader->start(error))
        return nullptr;
    return reader;
}

} // namespace SheetReaders
