#include "exchange/SheetReader.h"

#include <QFile>

#include <freexl.h>

#include <cmath>

namespace {

class XlsReader : public SheetReader {
public:
    XlsReader(const QString &path) : SheetReader(path) {}
    ~XlsReader() override
    {
        if (m_handle)
            freexl_close(m_handle);
    }

    bool start(QString *error)
    {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly)) {
            *error = inFile(QStringLiteral("无法打开:\n%1").arg(file.errorString()));
            return false;
        }
        const QByteArray head = file.read(8);
        file.close();
        if (head.startsWith("PK\x03\x04")) {
            *error = inFile(QStringLiteral("不是旧格式的 .xls 工作簿,而是 .xlsx 工作簿: 请把文件名的结尾改为 .xlsx 再导入。"));
            return false;
        }
        if (!head.startsWith("\xD0\xCF\x11\xE0")) {
            *error = inFile(QStringLiteral("不是 Excel 工作簿 (.xls),或者已经损坏。"));
            return false;
        }
        const int opened = freexl_open(QFile::encodeName(path()).constData(), &m_handle);
        if (opened != FREEXL_OK) {
            if (m_handle) {
                freexl_close(m_handle);
                m_handle = nullptr;
            }
            *error = inFile(QStringLiteral("已经损坏,或者是加密的工作簿,无法作为 Excel 工作簿 (.xls) 读取 (FreeXL 错误 %1)。").arg(opened));
            return false;
        }
        unsigned int password = 0;
        if (freexl_get_info(m_handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED) {
            *error = inFile(QStringLiteral("是加密 (设有密码) 的工作簿,无法读取: 请在 Excel 中去掉密码后另存,再导入。"));
            return false;
        }
        unsigned int count = 0;
        if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0) {
            *error = inFile(QStringLiteral("中没有工作表。"));
            return false;
        }
        for (unsigned int i = 0; i < count; ++i) {
            const char *name = nullptr;
            freexl_get_worksheet_name(m_handle, (unsigned short)i, &name);
            m_sheets.append({name ? QString::fromUtf8(name) : QStringLiteral("Sheet%1").arg(i + 1), false});
        }
        return true;
    }

    QList<Sheet> sheets() const override { return m_sheets; }
    int permille() const override { return m_permille; }

    Read read(int index, const RowFunction &row, QString *error) override
    {
        if (index < 0 || index >= m_sheets.size()
            || freexl_select_active_worksheet(m_handle, (unsigned short)index) != FREEXL_OK) {
            *error = inFile(QStringLiteral("中没有这个工作表。"));
            return Read::Failed;
        }
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(m_handle, &rows, &columns) != FREEXL_OK) {
            *error = inFile(QStringLiteral("已经损坏,无法读取工作表“%1”。").arg(m_sheets[index].name));
            return Read::Failed;
        }
        if (qint64(rows) > MaxRows) {
            *error = inFile(QStringLiteral("的工作表“%1”超过 %2 行 (共 %3 行): 一次最多导入 %2 行,请把它分成几个文件再导入。")
                                .arg(m_sheets[index].name).arg(MaxRows).arg(rows));
            return Read::Failed;
        }
        m_permille = 0;
        QStringList cells;
        for (unsigned int r = 0; r < rows; ++r) {
            cells.clear();
            bool any = false;
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(m_handle, r, c, &value) != FREEXL_OK) {
                    *error = inFile(QStringLiteral("已经损坏: 无法读取%1。").arg(cellName(r + 1, c + 1)));
                    return Read::Failed;
                }
                QString text = cellText(value);
                if (text.size() > MaxCellLength) {
                    *error = inFile(QStringLiteral("%1 的内容超过 %2 个字符,无法导入。").arg(cellName(r + 1, c + 1)).arg(MaxCellLength));
                    return Read::Failed;
                }
                any = any || !text.isEmpty();
                cells << text;
            }
            // Cells past the last one that holds anything are no columns of the row.
            while (!cells.isEmpty() && cells.last().isEmpty())
                cells.removeLast();
            m_permille = int(qint64(r) * 1000 / std::max(1u, rows));
            if (any && !row(r + 1, cells))
                return Read::Stopped;
        }
        m_permille = 1000;
        return Read::Done;
    }

private:
    static QString cellText(const FreeXL_CellValue &value)
    {
        switch (value.type) {
        case FREEXL_CELL_INT:
            return QString::number(value.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return SheetReaders::numberText(QString::number(value.value.double_value, 'g', 17));
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            return QString::fromUtf8(value.value.text_value);
        case FREEXL_CELL_DATE:
            return QString::fromUtf8(value.value.text_value);
        case FREEXL_CELL_DATETIME: {
            // "2008-11-30 09:05:00": the stored form has no seconds.
            const QString t = QString::fromUtf8(value.value.text_value);
            return t.size() >= 16 ? t.left(16) : t;
        }
        case FREEXL_CELL_TIME: {
            const QString t = QString::fromUtf8(value.value.text_value);
            return t.size() >= 5 ? t.left(5) : t;
        }
        default:
            return {};
        }
    }

    const void *m_handle = nullptr;
    QList<Sheet> m_sheets;
    int m_permille = 0;
};

} // namespace

namespace SheetReaders {

std::unique_ptr<SheetReader> xls(const QString &path, QString *error)
{
    auto reader = std::make_unique<XlsReader>(path);
    if (!reader->start(error))
        return nullptr;
    return reader;
}

} // namespace SheetReaders
