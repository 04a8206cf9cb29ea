/*
 * Turns the text of a report template into a checked ReportTemplate, or into one message saying
 * why it cannot. load() reads and decodes the file and hands the text to parse(), which walks it
 * line by line, remembers the section last opened and fills a template that starts with the
 * header's defaults. The first problem ends the reading, so a caller gets a whole template or
 * nothing. Title, data connection and columns have no usable default and are checked after the
 * last line, since sections may come in any order.
 */
#include "reports/ReportTemplate.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// The number goes in first and the text last, so a percent sign in words quoted from the template
// is not taken for a place marker.
QString lineError(int line, const QString &text)
{
    return QStringLiteral("第 %1 行: %2").arg(line).arg(text);
}

// Used for column widths and for the sizes under [page]. "12.5" gives 12.5; "0", "-3", "abc" and
// "10001" give nothing.
std::optional<double> positiveNumber(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !(v > 0) || v > 10000)
        return std::nullopt;
    return v;
}

// Upper and lower case count the same, so "a4" finds A4. A name outside the table gives nothing,
// which parse() reports as an invalid value.
std::optional<QPageSize> pageSizeNamed(const QString &name)
{
    static const struct {
        const char *name;
        QPageSize::PageSizeId id;
    } sizes[] = {
        {"A3", QPageSize::A3}, {"A4", QPageSize::A4}, {"A5", QPageSize::A5}, {"B4", QPageSize::B4},
        {"B5", QPageSize::B5}, {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal},
    };
    for (const auto &s : sizes) {
        if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            return QPageSize(s.id);
    }
    return std::nullopt;
}

// Unlike page sizes, these words must be in lower case: "Left" gives nothing and the column line
// is refused.
std::optional<Qt::Alignment> alignment(const QString &name)
{
    if (name == QLatin1String("left"))
        return Qt::AlignLeft;
    if (name == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (name == QLatin1String("right"))
        return Qt::AlignRight;
    return std::nullopt;
}

} // namespace

std::optional<ReportTemplate> ReportTemplate::load(const QString &path, QString *error)
{
    QFile file(path);
    // Asked before open() so that a wrong path gets its own message instead of the system's text.
    if (!file.exists()) {
        *error = QStringLiteral("文件不存在");
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("无法读取文件: %1").arg(file.errorString());
        return std::nullopt;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(file.readAll());
    // Can be asked only after the decoding above, which replaces bad bytes and carries on instead
    // of stopping.
    if (utf8.hasError()) {
        *error = QStringLiteral("文件不是 UTF-8 文本");
        return std::nullopt;
    }
    return parse(text, path, error);
}

std::optional<ReportTemplate> ReportTemplate::parse(const QString &text, const QString &path, QString *error)
{
    ReportTemplate t;
    t.path = path;
    QString section;
    // Windows line ends need no care here: the '\r' left at the end of a line goes with trimmed()
    // below.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // Blank lines and # lines are counted too, so the number agrees with what a text editor
        // shows.
        const int lineNo = i + 1;
        QString line = lines[i].trimmed();
        // trimmed() does not remove a byte order mark, and with one in front "[report]" would fail
        // the test for '[' below.
        if (line.startsWith(QChar(0xfeff)))
            line = line.mid(1).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Tested before the section's own rules, so a column line cannot begin with '['. "[ page
        // ]" is read as "page".
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']'))) {
                *error = lineError(lineNo, QStringLiteral("段名应写作 [名称]"));
                return std::nullopt;
            }
            section = line.mid(1, line.size() - 2).trimmed();
            if (section != QLatin1String("report") && section != QLatin1String("page")
                && section != QLatin1String("columns")) {
                *error = lineError(lineNo, QStringLiteral("未知的段 [%1]").arg(section));
                return std::nullopt;
            }
            continue;
        }
        if (section.isEmpty()) {
            *error = lineError(lineNo, QStringLiteral("内容应写在 [report]、[page] 或 [columns] 段中"));
            return std::nullopt;
        }

        // "a1 | 姓名 | 25 | center" makes a column 25 mm wide. With three parts the alignment stays
        // left; with fewer, width stays empty and the test below refuses the line. The caption may
        // be empty, the field may not.
        if (section == QLatin1String("columns")) {
            const QStringList parts = line.split(QLatin1Char('|'));
            std::optional<double> width;
            std::optional<Qt::Alignment> align = Qt::AlignLeft;
            if (parts.size() >= 3)
                width = positiveNumber(parts[2]);
            if (parts.size() == 4)
                align = alignment(parts[3].trimmed());
            if (parts.size() < 3 || parts.size() > 4 || parts[0].trimmed().isEmpty() || !width || !align) {
                *error = lineError(lineNo, QStringLiteral("列应写作 字段 | 标题 | 宽度(毫米) | 对齐(left、center 或 right)"));
                return std::nullopt;
            }
            t.columns.append({parts[0].trimmed(), parts[1].trimmed(), *width, *align});
            continue;
        }

        // Only the first '=' divides the line, so a value may hold more of them. The test below
        // refuses both a line without '=' and one that starts with it.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) {
            *error = lineError(lineNo, QStringLiteral("设置应写作 名称 = 值"));
            return std::nullopt;
        }
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        // Sets the message and gives back nullopt, so that a branch can end parse() with a single
        // return. The two-argument arg() fills both places at once, so "%2" inside the key is left
        // as it is.
        auto invalid = [&] {
            *error = lineError(lineNo, QStringLiteral("%1 的值 \"%2\" 无效").arg(key, value));
            return std::nullopt;
        };
        if (section == QLatin1String("report")) {
            if (key == QLatin1String("title"))
                t.title = value;
            else if (key == QLatin1String("data"))
                t.data = value;
            else {
                *error = lineError(lineNo, QStringLiteral("未知的设置 %1").arg(key));
                return std::nullopt;
            }
            continue;
        }
        // [page]
        if (key == QLatin1String("size")) {
            const auto size = pageSizeNamed(value);
            if (!size)
                return invalid();
            t.pageSize = *size;
        } else if (key == QLatin1String("margins")) {
            // Left, top, right and bottom, as QMarginsF takes them. Several spaces between two
            // numbers count as one; 0 is a valid margin.
            const QStringList parts = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (parts.size() != 4)
                return invalid();
            double m[4];
            for (int k = 0; k < 4; ++k) {
                bool ok = false;
                m[k] = parts[k].toDouble(&ok);
                if (!ok || m[k] < 0 || m[k] > 100)
                    return invalid();
            }
            t.marginsMm = QMarginsF(m[0], m[1], m[2], m[3]);
        } else if (key == QLatin1String("font")) {
            if (value.isEmpty())
                return invalid();
            t.fontFamily = value;
        } else if (key == QLatin1String("font_size") || key == QLatin1String("title_size")
                   || key == QLatin1String("row_height")) {
            // A tighter limit than the 10000 that column widths may reach. The conditional below
            // yields the field itself, not a copy, so the one assignment lands in the setting that
            // the key names.
            const auto v = positiveNumber(value);
            if (!v || *v > 200)
                return invalid();
            (key == QLatin1String("font_size") ? t.fontSize
             : key == QLatin1String("title_size") ? t.titleSize
                                                  : t.rowHeightMm) = *v;
        } else {
            *error = lineError(lineNo, QStringLiteral("未知的设置 %1").arg(key));
            return std::nullopt;
        }
    }

    // A line "title =" with nothing after it counts as no title. When a setting is given twice,
    // the later line has replaced the earlier one by now, while column lines have added up.
    if (t.title.isEmpty()) {
        *error = QStringLiteral("缺少 [report] 段的 title");
        return std::nullopt;
    }
    if (t.data.isEmpty()) {
        *error = QStringLiteral("缺少 [report] 段的数据连接 data");
        return std::nullopt;
    }
    if (t.columns.isEmpty()) {
        *error = QStringLiteral("[columns] 段中没有列");
        return std::nullopt;
    }
    return t;
}
