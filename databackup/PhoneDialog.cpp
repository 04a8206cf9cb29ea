/*
 * Shows a customer as a vCard in a QR code and writes vCards to a file. The constructor fixes one
 * of two modes: with two or more chosen keys m_chosen holds them and each customer is read from
 * atc1 by key; otherwise m_chosen stays empty and atc1_all supplies the customer. showCustomer()
 * sets m_shown and m_card together and brings the labels and buttons in line with them. saveList()
 * follows the same two modes but does its own reading, so saving does not change what is shown.
 * The data object is only pointed to and must outlive the dialog.
 */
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

namespace {

// A customer's vCard from a row of a query over atc1.
QString cardOf(const QSqlRecord &record)
{
    // Columns are looked up by name, so their order in the query does not matter. One the query
    // does not return gives empty text instead of an error.
    return VCard::fromCustomer([&record](const QString &column) {
        const int at = record.indexOf(column);
        return at < 0 ? QString() : record.value(at).toString();
    });
}

} // namespace

PhoneDialog::PhoneDialog(TData_in *data, const QList<qint64> &chosen, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("PhoneDialog"));
    setWindowTitle(QStringLiteral("连接掌上设备"));
    auto *layout = new QVBoxLayout(this);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("customerName"));
    m_name->setWordWrap(true);
    layout->addWidget(m_name);
    m_code = new QLabel(this);
    m_code->setObjectName(QStringLiteral("qrCode"));
    m_code->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_code);

    // Several chosen customers are read one at a time, as each is shown or
    // saved: a long choice is never held at once.
    if (chosen.size() > 1)
        m_chosen = chosen;
    auto *steps = new QHBoxLayout;
    m_previous = new QPushButton(QStringLiteral("上一个"), this);
    m_next = new QPushButton(QStringLiteral("下一个"), this);
    steps->addWidget(m_previous);
    steps->addStretch();
    steps->addWidget(m_next);
    layout->addLayout(steps);
    // In the one-customer mode there is nothing to step to, so both buttons stay hidden.
    m_previous->setVisible(!m_chosen.isEmpty());
    m_next->setVisible(!m_chosen.isEmpty());
    connect(m_previous, &QPushButton::clicked, this, [this] { showCustomer(m_shown - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showCustomer(m_shown + 1); });

    auto *hint = new QLabel(QStringLiteral("用手机的相机扫描二维码,即可把客户加入手机的通讯录。"), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto *buttons = new QHBoxLayout;
    auto *save = new QPushButton(QStringLiteral("保存为vCard文件..."), this);
    auto *close = new QPushButton(QStringLiteral("关 闭"), this);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &PhoneDialog::saveToFile);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it fills the labels and sets the buttons created above.
    showCustomer(0);
}

int PhoneDialog::customerCount() const
{
    // An empty m_chosen counts as 1, so the result is at least 1 and the upper bound in
    // showCustomer() cannot fall below 0.
    return m_chosen.isEmpty() ? 1 : int(m_chosen.size());
}

// Reads one customer by key as it is stored now. `record` is filled only for Here and `error` only
// for Failed; Gone means that the query ran but no row has this key any more.
PhoneDialog::Found PhoneDialog::readChosen(qint64 key, QSqlRecord *record, QString *error) const
{
    QSqlQuery query(m_data->Con_data());
    query.prepare(QStringLiteral("select * from atc1 where aid = ?"));
    query.addBindValue(key);
    if (!query.exec()) {
        *error = Db::describe(m_data->Con_data(), query.lastError());
        return Found::Failed;
    }
    if (!query.next())
        return Found::Gone;
    *record = query.record();
    return Found::Here;
}

void PhoneDialog::showCustomer(int index)
{
    // The index is brought into range here, so the buttons can pass m_shown - 1 or m_shown + 1
    // unchecked: of 3 customers, 3 becomes 2 and -1 becomes 0.
    m_shown = qBound(0, index, customerCount() - 1);
    // Emptied first, so that a customer who is gone or cannot be read does not leave the previous
    // one's card behind for shownCard().
    m_card.clear();
    QString name;
    if (m_chosen.isEmpty()) {
        RecordSet *customers = m_data->atc1_all;
        m_card = VCard::fromCustomer([customers](const QString &column) { return customers->text(column); });
        name = customers->text(QStringLiteral("a1"));
    } else {
        QSqlRecord record;
        QString error;
        switch (readChosen(m_chosen[m_shown], &record, &error)) {
        case Found::Here:
            m_card = cardOf(record);
            name = record.value(QStringLiteral("a1")).toString();
            break;
        case Found::Gone:
            name = QStringLiteral("(此客户已被删除)");
            break;
        case Found::Failed:
            name = QStringLiteral("(无法读出此客户:请刷新客户列表后再试。)\n%1").arg(error);
            break;
        }
    }
    m_name->setText(m_chosen.isEmpty()
                        ? QStringLiteral("客户:%1").arg(name)
                        : QStringLiteral("客户:%1(第 %2 位,共 %3 位)").arg(name).arg(m_shown + 1).arg(m_chosen.size()));
    m_name->setAccessibleName(m_name->text());
    // An empty card is not encoded at all. A null image for a card that has text is taken to mean
    // that it does not fit one code, and the user is pointed to the file instead.
    const QImage image = m_card.isEmpty() ? QImage() : VCard::qrCode(m_card, 4);
    // A QLabel holds either a pixmap or a text, so whichever is set below replaces what the
    // previous customer left.
    m_code->setPixmap({});
    if (!image.isNull())
        m_code->setPixmap(QPixmap::fromImage(image));
    else if (!m_card.isEmpty())
        m_code->setText(QStringLiteral("此客户的资料太多,一个二维码放不下:\n请用“保存为vCard文件...”把客户存为文件,再传到手机上。"));
    else
        m_code->setText(QString());
    m_previous->setEnabled(m_shown > 0);
    m_next->setEnabled(m_shown < customerCount() - 1);
}

qint64 PhoneDialog::saveList(const QString &path, QString *error)
{
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a file already at
    // `path` keeps its content when any customer fails.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return -1;
    }
    qint64 written = 0;
    // Sets `error` and gives up the file by itself on failure, so the callers only have to return
    // -1. The count rises only after a successful write.
    auto write = [&](const QString &card) {
        if (file.write(card.toUtf8()) < 0) {
            *error = file.errorString();
            file.cancelWriting();
            return false;
        }
        ++written;
        return true;
    };
    if (!m_chosen.isEmpty()) {
        // The chosen customers as they are stored now; one deleted since is
        // left out.
        for (qint64 key : std::as_const(m_chosen)) {
            QSqlRecord record;
            const Found found = readChosen(key, &record, error);
            if (found == Found::Failed) {
                file.cancelWriting();
                return -1;
            }
            // A customer who is gone is passed over without being counted: 5 chosen with 1 deleted
            // gives 4 cards and a result of 4.
            if (found == Found::Here && !write(cardOf(record)))
                return -1;
        }
    } else {
        // The customers the list shows, streamed: a server's million rows are
        // never held at once.
        const PageQuery::Step customers = m_data->atc1_all->snapshot();
        RowStream stream(m_data->Con_data());
        if (!stream.start(customers.sql, customers.bindings, error)) {
            file.cancelWriting();
            return -1;
        }
        QSqlQuery &query = stream.query();
        while (query.next()) {
            if (!write(cardOf(query.record())))
                return -1;
        }
        // next() returns false both at the end of the rows and on an error. Without this test a
        // list cut short would be committed as if it were whole.
        if (query.lastError().isValid()) {
            *error = Db::describe(m_data->Con_data(), query.lastError());
            file.cancelWriting();
            return -1;
        }
    }
    // Only now does the file appear under `path`, so this step can still fail after every write
    // went well.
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
    // Only a negative number is a failure. An empty list gives 0, and an empty file is saved and
    // reported as such.
    if (written < 0) {
        Msg::warning(this, QStringLiteral("vCard 文件没有保存:请检查文件夹能否写入、磁盘是否已满,再保存一次。\n%1").arg(error));
        return;
    }
    Msg::information(this, QStringLiteral("已保存 %1 位客户至:\n%2").arg(written).arg(QDir::toNativeSeparators(path)));
}
