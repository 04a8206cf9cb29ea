#include "exchange/SheetReader.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <cmath>

std::unique_ptr<SheetReader> SheetReader::open(const QString &path, QString *error)
{
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (!info.exists()) {
        *error = QStringLiteral("文件 %1 不存在。").arg(shown);
        return nullptr;
    }
    if (!info.isFile() || !info.isReadable()) {
        *error = QStringLiteral("无法读取文件 %1: 它不是普通文件,或者您没有读取它的权限。").arg(shown);
        return nullptr;
    }
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        return SheetReaders::xlsx(path, error);
    if (suffix == QLatin1String("xls"))
        return SheetReaders::xls(path, error);
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt"))
        return SheetReaders::csv(path, error);
    *error = QStringLiteral("无法导入文件 %1: 只能导入 Excel 工作簿 (.xlsx, .xls) 和 CSV 文件 (.csv)。").arg(shown);
    return nullptr;
}

QStringList SheetReader::patterns()
{
    return {QStringLiteral("*.xlsx"), QStringLiteral("*.xls"), QStringLiteral("*.csv"), QStringLiteral("*.txt")};
}

QString SheetReader::columnName(int column)
{
    QString name;
    for (int n = column; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

QString SheetReader::cellName(qint64 row, int column)
{
    return QStringLiteral("第 %1 行 %2 列").arg(row).arg(columnName(column));
}

QString SheetReader::inFile(const QString &what) const
{
    return QStringLiteral("文件 %1 %2").arg(QDir::toNativeSeparators(m_path), what);
}

namespace SheetReaders {

QString serialDateText(double serial)
{
    // Whole minutes, rounded: the stored forms have no seconds.
    const qint64 minutes = qint64(std::llround(serial * 24 * 60));
    const qint64 days = minutes / (24 * 60);
    const int minuteOfDay = int(minutes % (24 * 60));
    const QString time = QStringLiteral("%1:%2").arg(minuteOfDay / 60, 2, 10, QLatin1Char('0')).arg(minuteOfDay % 60, 2, 10, QLatin1Char('0'));
    if (days == 0)
        return time;
    const QString date = QDate(1899, 12, 30).addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
    return minuteOfDay == 0 ? date : date + QLatin1Char(' ') + time;
}

QString numberText(const QString &given)
{
    bool ok = false;
    const double value = given.toDouble(&ok);
    if (ok && std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9007199254740992.0)
        return QString::number(qint64(value));
    return given;
}

} // namespace SheetReaders
