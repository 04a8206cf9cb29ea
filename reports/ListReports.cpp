/*
 * Runs a list report from a fixed table that ties each kind to a template file, a connection name
 * and an empty-list message. The run function goes through guard, template check, output options
 * and runner in that order, and ends early when one of the first three fails or is cancelled.
 * loadTemplate reports its own problems, so run returns without a second message. The PDF folder
 * is the one piece of state kept here between runs.
 */
#include "reports/ListReports.h"

#include "core/Places.h"
#include "data/TData_in.h"
#include "reports/ReportOutputDialog.h"
#include "reports/ReportRunner.h"
#include "reports/ReportTemplate.h"
#include "widgets/Guard.h"
#include "widgets/Msg.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ListReports {

namespace {

struct Definition {
    const char *templateFile;
    const char *connection;
    const char *emptyMessage;
};

Definition definition(Kind kind)
{
    switch (kind) {
    case Kind::Customers:
        return {"Rop/s1.rav", "RvData_lianxiren", "请先创建客户信息"};
    case Kind::Analyses:
        return {"Rop/s2.rav", "RvData_fenxi", "请先创建销售分析"};
    case Kind::Activities:
        return {"Rop/s3.rav", "RvData_huodong", "请先创建销售活动"};
    case Kind::Products:
        return {"Rop/s4.rav", "RvData_chanpin", "请先创建产品信息"};
    case Kind::Employees:
        return {"Rop/s5.rav", "RvData_yuangong", "请先创建员工档案"};
    case Kind::Companies:
        return {"Rop/s7.rav", "RvData_suoshu", "请先创建公司信息"};
    }
    // Reached only by a value outside the enum; the null pointers become empty strings in the
    // callers.
    return {};
}

// The folder of the last PDF file written in this run of the program.
QString &lastPdfFolder()
{
    static QString folder;
    return folder;
}

// Reads the template and checks it against the report's data connection.
std::optional<ReportTemplate> loadTemplate(Kind kind, const RecordSet *rs, QWidget *parent)
{
    const QString path = Places::find(templateFile(kind));
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo(path).isFile()) {
        Msg::warning(parent, QStringLiteral("报表项目文件 %1 不存在").arg(shown));
        return std::nullopt;
    }
    QString error;
    std::optional<ReportTemplate> report = ReportTemplate::load(path, &error);
    if (report && report->data != connectionName(kind)) {
        // A template that loads but names another list's connection is refused. The message is
        // built before reset because it reads report->data.
        error = QStringLiteral("数据连接 %1 不存在(本报表的数据连接是 %2)").arg(report->data, connectionName(kind));
        report.reset();
    }
    if (report) {
        for (const ReportColumn &c : report->columns) {
            if (rs->column(c.field) < 0) {
                // c refers into the report's own columns, so the message has to be made before
                // reset and the loop left right after it; going on would read destroyed data.
                error = QStringLiteral("数据连接 %1 中没有字段 %2").arg(report->data, c.field);
                report.reset();
                break;
            }
        }
    }
    if (!report)
        Msg::warning(parent, QStringLiteral("报表模板 %1 有误:\n%2").arg(shown, error));
    return report;
}

} // namespace

RecordSet *records(TData_in *data, Kind kind)
{
    TData_in *d = data;
    switch (kind) {
    case Kind::Customers:
        return d->atc1_all;
    case Kind::Companies:
        return d->atc2_all;
    case Kind::Activities:
        return d->vtv1_all;
    case Kind::Analyses:
        return d->vtv2_all;
    case Kind::Products:
        return d->vtv4_all;
    case Kind::Employees:
        return d->utm1_all;
    }
    return nullptr;
}

QString templateFile(Kind kind)
{
    return QString::fromLatin1(definition(kind).templateFile);
}

QString connectionName(Kind kind)
{
    return QString::fromLatin1(definition(kind).connection);
}

QString emptyMessage(Kind kind)
{
    return QString::fromUtf8(definition(kind).emptyMessage);
}

void run(TData_in *data, Kind kind, QWidget *parent)
{
    RecordSet *rs = records(data, kind);
    if (!guardRecords(parent, rs, emptyMessage(kind)))
        return;
    const std::optional<ReportTemplate> report = loadTemplate(kind, rs, parent);
    if (!report)
        return;

    // The suggestion falls back from the last PDF folder to Documents and then to the home folder,
    // so a first report titled X is offered as X.pdf in Documents when that location is known.
    QString folder = lastPdfFolder();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString suggested = QDir::toNativeSeparators(QDir(folder).filePath(report->title + QStringLiteral(".pdf")));

    ReportOutputDialog options(report->title, suggested, parent);
    if (options.exec() != QDialog::Accepted)
        return;
    const ReportOutput output = options.output();
    ReportRunner runner(*report, rs, parent);
    // Only a finished PDF moves the folder: a file written to /a/b/x.pdf makes /a/b the next
    // suggestion, while previews, prints and unfinished runs leave it alone.
    if (runner.run(output) == ReportRunner::Result::Done && output.target == ReportOutput::Target::Pdf)
        lastPdfFolder() = QFileInfo(output.pdfFile).absolutePath();
}

} // namespace ListReports
