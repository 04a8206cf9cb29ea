#include "data/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>
#include <filesystem>
#include <system_error>

namespace {

struct Default {
    const char *key;
    const char *value;
};

// Written into a new settings file; also the fallbacks for missing keys.
constexpr Default Defaults[] = {
    {"database/backend", "sqlite"},
    {"database/main_password", "pw5rt7#kem31d"},
    {"database/lookup_password", "mb#3tqwnf#k61e"},
    {"postgresql/host", "localhost"},
    {"postgresql/port", "5432"},
    {"postgresql/database", "tandrel"},
    {"postgresql/user", ""},
    {"maker/web_site", "https://www.tandrel-crm.example"},
    {"maker/support_email", "support@tandrel-crm.example"},
    {"maker/instant_messaging", "800088123"},
    {"maker/credit_inquiry_page", "https://www.creditchina.gov.cn"},
    {"folders/data", ""},
    {"backup/folder", ""},
    {"backup/keep", "14"},
    {"backup/compress", "false"},
};

// A settings file is a few hundred bytes; anything this large is something else.
constexpr qint64 LargestFile = 1 << 20;

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

std::filesystem::path fsPath(const QString &path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

QString systemText(const std::error_code &error)
{
    return QString::fromLocal8Bit(error.message());
}

// Bytes that never occur in a text file: NUL and the other control
// characters but tab, line feed and carriage return.
bool holdsNonTextBytes(QByteArrayView bytes)
{
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0x7f)
            return true;
    }
    return false;
}

// The number (from 1) of the first line that is neither blank, a comment
// (";"), a group ("[name]") nor "key=value"; 0 when there is none.
int firstLineNotIni(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.contains(QLatin1Char('=')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            continue;
        return i + 1;
    }
    return 0;
}

} // namespace

QString Settings::fileName(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("tandrelcrm.ini"));
}

Settings::Settings(const QString &programFolder)
    : m_path(fileName(programFolder))
{
    for (const Default &d : Defaults)
        m_values.insert(QString::fromLatin1(d.key), QString::fromUtf8(d.value));

    // Only a file that is certainly not there is made; a file that cannot
    // even be looked at (a folder the user may not enter) counts as there.
    const std::filesystem::path path = fsPath(m_path);
    std::error_code error;
    // (A missing file is reported as "not found" together with its error.)
    const std::filesystem::file_status entry = std::filesystem::symlink_status(path, error);
    if (entry.type() == std::filesystem::file_type::not_found) {
        makeWithDefaults();
        return;
    }
    if (error) {
        refuse(QStringLiteral("无法查看设置文件 %1(可能是当前用户没有进入它所在文件夹的权限)。").arg(shown()),
               QStringLiteral("请检查这个文件夹的权限后再启动程序。"), systemText(error));
        return;
    }
    const std::filesystem::file_status target = std::filesystem::status(path, error);
    if (error && target.type() != std::filesystem::file_type::not_found) {
        refuse(QStringLiteral("无法查看设置文件 %1(可能是当前用户没有查看它的权限)。").arg(shown()),
               QStringLiteral("请检查这个文件和它所在文件夹的权限后再启动程序。"), systemText(error));
        return;
    }
    switch (target.type()) {
    case std::filesystem::file_type::regular:
        readExisting();
        return;
    case std::filesystem::file_type::not_found:
        refuse(QStringLiteral("设置文件 %1 是一个链接,但它指向的文件不存在。").arg(shown()),
               QStringLiteral("请修正这个链接后再启动程序。"));
        return;
    case std::filesystem::file_type::directory:
        refuse(QStringLiteral("设置文件 %1 的位置上是一个文件夹,不是设置文件。").arg(shown()),
               QStringLiteral("请移走这个文件夹或给它改名后再启动程序(没有设置文件时,程序会按默认设置新建一个)。"));
        return;
    default:
        // A pipe or a device: opening it could even wait for ever.
        refuse(QStringLiteral("设置文件 %1 不是普通文件(可能是管道或设备),程序无法读取它。").arg(shown()),
               QStringLiteral("请换成普通的设置文件后再启动程序。"));
        return;
    }
}

void Settings::refuse(const QString &what, const QString &todo, const QString &systemText)
{
    m_problem = what + QStringLiteral("程序没有启动:") + todo;
    if (!systemText.isEmpty())
        m_problem += QLatin1Char('\n') + systemText;
}

void Settings::makeWithDefaults()
{
    // Made owner-only from the first moment, so the passwords are never
    // readable by others; NewOnly never writes over anything that appeared
    // meanwhile. A folder where nothing can be made leaves the defaults in
    // force for this run.
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnly))
        return;
    file.close();
    {
        QSettings ini(m_path, QSettings::IniFormat);
        for (const Default &d : Defaults)
            ini.setValue(QString::fromLatin1(d.key), QString::fromUtf8(d.value));
        ini.sync();
    }
    QFile::setPermissions(m_path, OwnerOnly);
}

void Settings::readExisting()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        refuse(QStringLiteral("无法读取设置文件 %1(可能是当前用户没有读取它的权限)。").arg(shown()),
               QStringLiteral("请让当前用户能够读取这个文件后再启动程序。"), file.errorString());
        return;
    }
    if (file.size() > LargestFile) {
        refuse(QStringLiteral("设置文件 %1 有 %2 字节,太大了,不是设置文件。").arg(shown(), QString::number(file.size())),
               QStringLiteral("请换回正确的设置文件后再启动程序。"));
        return;
    }
    const QByteArray bytes = file.read(LargestFile + 1);
    if (file.error() != QFileDevice::NoError) {
        refuse(QStringLiteral("无法读取设置文件 %1。").arg(shown()), QStringLiteral("请检查这个文件后再启动程序。"),
               file.errorString());
        return;
    }
    file.close();

    // QSettings takes almost any bytes without complaint, so the text itself
    // is checked first: UTF-8 (a byte order mark allowed) in INI lines.
    const QByteArray bom("\xEF\xBB\xBF");
    const bool hasBom = bytes.startsWith(bom);
    const QByteArrayView body = QByteArrayView(bytes).sliced(hasBom ? bom.size() : 0);
    if (holdsNonTextBytes(body)) {
        refuse(QStringLiteral("设置文件 %1 已损坏:其中有不属于文本的字节。").arg(shown()),
               QStringLiteral("请修复这个文件或换回它的备份后再启动程序。"));
        return;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(body);
    if (utf8.hasError()) {
        refuse(QStringLiteral("设置文件 %1 不是 UTF-8 编码的文本。").arg(shown()),
               QStringLiteral("请用 UTF-8 编码重新保存这个文件后再启动程序。"));
        return;
    }
    if (const int line = firstLineNotIni(text)) {
        refuse(QStringLiteral("设置文件 %1 无法解析:第 %2 行既不是“名称=值”,也不是“[分组名]”"
                              "(注释行以分号开头)。").arg(shown(), QString::number(line)),
               QStringLiteral("请改正这一行后再启动程序。"));
        return;
    }

    QSettings ini(m_path, QSettings::IniFormat);
    for (auto it = m_values.begin(); it != m_values.end(); ++it) {
        if (ini.contains(it.key()))
            it.value() = ini.value(it.key()).toString();
    }
    switch (ini.status()) {
    case QSettings::NoError:
        break;
    case QSettings::AccessError:
        refuse(QStringLiteral("无法读取设置文件 %1。").arg(shown()), QStringLiteral("请检查这个文件的权限后再启动程序。"));
        return;
    case QSettings::FormatError:
        // Qt reports a byte order mark before the first group as a format
        // error, though it reads the file right; the lines were checked above.
        if (!hasBom) {
            refuse(QStringLiteral("设置文件 %1 无法解析,格式有误。").arg(shown()),
                   QStringLiteral("请改正这个文件后再启动程序。"));
            return;
        }
        break;
    }

    if (backend() == Backend::Unknown) {
        refuse(QStringLiteral("设置文件 %1 中 database/backend 的值“%2”无效:只能是 sqlite(本机的数据文件)"
                              "或 postgresql(办公室的服务器)。").arg(shown(), backendText()),
               QStringLiteral("请改正这个值后再启动程序。"));
        return;
    }
    // Kept owner-only, as made.
    QFile::setPermissions(m_path, OwnerOnly);
}

QString Settings::shown() const
{
    return QDir::toNativeSeparators(m_path);
}

QString Settings::read(const char *key) const
{
    return m_values.value(QString::fromLatin1(key));
}

QString Settings::mainPassword() const
{
    return read("database/main_password");
}

QString Settings::lookupPassword() const
{
    return read("database/lookup_password");
}

QString Settings::webSite() const
{
    return read("maker/web_site");
}

QString Settings::supportEmail() const
{
    return read("maker/support_email");
}

QString Settings::instantMessaging() const
{
    return read("maker/instant_messaging");
}

QString Settings::creditInquiryPage() const
{
    return read("maker/credit_inquiry_page");
}

QString Settings::dataFolder() const
{
    return resolvedFolder("folders/data");
}

QString Settings::backupFolder(const QString &dataFolder) const
{
    const QString folder = resolvedFolder("backup/folder");
    return folder.isEmpty() ? QDir(dataFolder).filePath(QStringLiteral("Data/Backup")) : folder;
}

int Settings::backupsKept() const
{
    bool ok = false;
    const int keep = read("backup/keep").trimmed().toInt(&ok);
    return ok && keep >= 0 ? keep : DefaultBackupsKept;
}

bool Settings::backupCompressed() const
{
    const QString value = read("backup/compress").trimmed().toLower();
    return value == QLatin1String("true") || value == QLatin1String("1");
}

QString Settings::resolvedFolder(const char *key) const
{
    QString folder = read(key).trimmed();
    if (folder.isEmpty())
        return folder;
    if (folder == QLatin1String("~") || folder.startsWith(QLatin1String("~/")))
        folder = QDir::homePath() + folder.mid(1);
    return QDir::cleanPath(QFileInfo(m_path).absoluteDir().absoluteFilePath(folder));
}

Settings::Backend Settings::backend() const
{
    const QString text = read("database/backend").trimmed().toLower();
    if (text == QLatin1String("sqlite"))
        return Backend::Sqlite;
    if (text == QLatin1String("postgresql"))
        return Backend::Postgresql;
    return Backend::Unknown;
}

Server::Address Settings::server() const
{
    Server::Address a;
    a.host = read("postgresql/host").trimmed();
    // Empty: libpq's default port; not a number: refused when connecting.
    const QString port = read("postgresql/port").trimmed();
    bool ok = port.isEmpty();
    a.port = ok ? 0 : port.toInt(&ok);
    if (!ok)
        a.port = -1;
    a.database = read("postgresql/database").trimmed();
    a.user = read("postgresql/user").trimmed();
    return a;
}
