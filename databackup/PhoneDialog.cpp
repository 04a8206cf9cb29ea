#include "databackup/PhoneDialog.h"

#include "backup/VCard.h"
#include "data/Db.h"
#include "data/DbError.h"
#include "data/RecordSet.h"
#include "data/TData_in.h"
#include "exchange/RowStream.h"
#include "widgets/FileWindow.h"
#include "widgets/Msg.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QVBoxLayout>

PhoneDialog::PhoneDialog(TData_in *data, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("PhoneDialog"));
    setWindowTitle(QStringLiteral("连接掌上设备"));
    RecordSet *customers = data->atc1_all;
    m_card = VCard::fromCustomer([customers](const QString &column) { return customers->text(column); });

    auto *layout = new QVBoxLayout(this);
    auto *name = new QLabel(QStringLiteral("客户:%1").arg(customers->text(QStringLiteral("a1"))), this);
    name->setObjectName(QStringLiteral("customerName"));
    layout->addWidget(name);
    m_code = new QLabel(this);
    m_code->setObjectName(QStringLiteral("qrCode"));
    m_code->setAlignment(Qt::AlignCenter);
    const QImage image = VCard::qrCode(m_card, 4);
    if (image.isNull()) {
        m_code->setText(QStringLiteral("此客户的资料太多,一个二维码放不下:\n请用“保存为vCard文件...”把客户存为文件,再传到手机上。"));
    } else {
        m_code->setPixmap(QPixmap::fromImage(image));
    }
    layout->addWidget(m_code);
    auto *hint = new QLabel(QStringLiteral("用手机的相机扫描二维码,即可把客户加入手机的通讯录。"), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto *buttons = new QHBoxLayout;
    auto *save = new QPushButton(QStringLiteral("保存为vCard文件..."), this);
    auto *close = new QPushButton(QStringLiteral("关 闭"), this);
    buttons->addWidget(save);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &PhoneDialog::saveToFile);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

qint64 PhoneDialog::saveList(const QString &path, QString *error)
{
    // The customers the list shows, streamed: a server's million rows are
    // never held at once.
    const PageQuery::Step customers = m_data->atc1_all->snapshot();
    RowStream stream(m_data->Con_data());
    if (!stream.start(customers.sql, customers.bindings, error))
        return -1;
    QSqlQuery &query = stream.query();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return -1;
    }
    qint64 written = 0;
    while (query.next()) {
        const QSqlRecord record = query.record();
        const QString card = VCard::fromCustomer([&record](const QString &column) {
            const int at = record.indexOf(column);
            return at < 0 ? QString() : record.value(at).toString();
        });
        if (file.write(card.toUtf8()) < 0) {
            *error = file.errorString();
            file.cancelWriting();
            return -1;
        }
        ++written;
    }
    if (query.lastError().isValid()) {
        *error = Db::describe(m_data->Con_data(), query.lastError());
        file.cancelWriting();
        return -1;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return -1;
    }
    return written;
}

void PhoneDialog::saveToFile()
{
    QFileDialog dialog(this, QStringLiteral("保存为vCard文件"));
    FileWindow::forSaving(dialog, QStringLiteral("vcardFileDialog"), {QStringLiteral("vCard 文件 (*.vcf)")},
                          QStringLiteral("vcf"));
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.selectFile(QStringLiteral("客户.vcf"));
    const QString path = FileWindow::choose(dialog);
    if (path.isEmpty())
        return;
    QString error;
    const qint64 written = saveList(path, &error);
    if (written < 0) {
        Msg::warning(this, QStringLiteral("vCard 文件没有保存:请检查文件夹能否写入、磁盘是否已满,再保存一次。\n%1").arg(error));
        return;
    }
    Msg::information(this, QStringLiteral("已保存 %1 位客户至:\n%2").arg(written).arg(QDir::toNativeSeparators(path)));
}
