/*
 * Imports rows of a workbook or CSV file into a list the user chooses. Each stage feeds the next:
 * openFile() sets m_reader and fills the sheet box, loadSheet() peeks at the first rows,
 * fillMapping() offers the file's columns for each field, and refreshPreview() shows the rows as
 * they would be stored. options() reads the widgets back for both the preview and the import, so
 * the two work from the same choices. startImport() checks the file, asks about rows to be skipped
 * and then imports. SkippedRowsDialog lists such rows before and after the import.
 */
#include "dataexchange/ImportDialog.h"

#include "data/TData_in.h"
#include "exchange/SheetReader.h"
#include "widgets/FileWindow.h"
#include "widgets/Msg.h"
#include "widgets/WorkProgress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Used for the rows asked of peek(), the most rows the preview shows and the number in its
// caption, so the three stay in step.
constexpr int PreviewRows = 10;

// In a dialog a push button that gets the focus would otherwise take over the Enter key. With this
// off, Enter stays with the button set as default.
QPushButton *button(const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    return b;
}

} // namespace

ImportDialog::ImportDialog(TData_in *data, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("importDialog"));
    setWindowTitle(QStringLiteral("从Excel导入"));
    resize(760, 620);

    m_list = new QComboBox(this);
    m_list->setAccessibleName(QStringLiteral("导入到"));
    // The table name goes along as item data. chosenTable() and chooseList() work with it, while
    // the name is only for display.
    for (const ListFields::List *l : ListFields::importable())
        m_list->addItem(l->name, l->table);
    m_file = new QLineEdit(this);
    m_file->setReadOnly(true);
    m_file->setAccessibleName(QStringLiteral("文件"));
    auto *browseButton = button(QStringLiteral("浏览..."), this);
    m_sheet = new QComboBox(this);
    m_sheet->setAccessibleName(QStringLiteral("工作表"));
    m_titles = new QCheckBox(QStringLiteral("第一行是标题"), this);
    m_titles->setChecked(true);

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browseButton);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("导入到:"), m_list);
    form->addRow(QStringLiteral("文件:"), fileRow);
    form->addRow(QStringLiteral("工作表:"), m_sheet);
    form->addRow(QString(), m_titles);

    m_mapping = new QTableWidget(0, 2, this);
    m_mapping->setObjectName(QStringLiteral("mapping"));
    m_mapping->setHorizontalHeaderLabels({QStringLiteral("字段"), QStringLiteral("文件中的列")});
    m_mapping->horizontalHeader()->setStretchLastSection(true);
    m_mapping->verticalHeader()->hide();
    m_mapping->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *mappingBox = new QGroupBox(QStringLiteral("列的对应"), this);
    (new QVBoxLayout(mappingBox))->addWidget(m_mapping);

    m_duplicates = new QComboBox(this);
    m_duplicates->setAccessibleName(QStringLiteral("重复的记录"));
    m_duplicates->addItem(QStringLiteral("跳过"), int(Importer::Duplicates::Skip));
    m_duplicates->addItem(QStringLiteral("更新已有的记录"), int(Importer::Duplicates::Update));
    m_duplicates->addItem(QStringLiteral("仍然添加"), int(Importer::Duplicates::Add));
    m_missingCompany = new QComboBox(this);
    m_missingCompany->setAccessibleName(QStringLiteral("公司不存在时"));
    m_missingCompany->addItem(QStringLiteral("新建该公司"), int(Importer::MissingCompany::Create));
    m_missingCompany->addItem(QStringLiteral("客户不属于任何公司"), int(Importer::MissingCompany::Leave));
    auto *choices = new QFormLayout;
    choices->addRow(QStringLiteral("重复的记录:"), m_duplicates);
    choices->addRow(QStringLiteral("公司不存在时:"), m_missingCompany);
    auto *choiceBox = new QGroupBox(QStringLiteral("导入方式"), this);
    choiceBox->setLayout(choices);

    m_preview = new QTableWidget(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *previewBox = new QGroupBox(QStringLiteral("预览 (前 %1 行,按保存的样子)").arg(PreviewRows), this);
    (new QVBoxLayout(previewBox))->addWidget(m_preview);

    // Not made with button(), since this is the one that Enter is to press.
    auto *importButton = new QPushButton(QStringLiteral("导 入"), this);
    importButton->setDefault(true);
    auto *cancelButton = button(QStringLiteral("取 消"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(importButton);
    buttons->addWidget(cancelButton);

    auto *upper = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(choiceBox);
    left->addStretch();
    upper->addLayout(left, 1);
    upper->addWidget(mappingBox, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(upper, 3);
    layout->addWidget(previewBox, 2);
    layout->addLayout(buttons);

    connect(browseButton, &QPushButton::clicked, this, &ImportDialog::browse);
    // Companies that do not exist matter only for atc1, and duplicates only for atc1 and atc2. A
    // box switched off keeps its value, and options() still passes it on. The mapping is rebuilt
    // because another list has other fields.
    connect(m_list, &QComboBox::currentIndexChanged, this, [this] {
        const bool customers = chosenTable() == QLatin1String("atc1");
        const bool duplicates = customers || chosenTable() == QLatin1String("atc2");
        m_missingCompany->setEnabled(customers);
        m_duplicates->setEnabled(duplicates);
        fillMapping();
    });
    connect(m_sheet, &QComboBox::currentIndexChanged, this, &ImportDialog::loadSheet);
    connect(m_titles, &QCheckBox::toggled, this, &ImportDialog::fillMapping);
    connect(importButton, &QPushButton::clicked, this, &ImportDialog::startImport);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The first item became current when it was added, so this call changes nothing and emits no
    // signal. The starting state is therefore set by the two lines that follow.
    m_list->setCurrentIndex(0);
    m_missingCompany->setEnabled(true);
    fillMapping();
}

ImportDialog::~ImportDialog() = default;

// Looked up from the box at each call, so there is no stored pointer that could lag behind the
// choice.
const ListFields::List *ImportDialog::list() const
{
    return ListFields::forTable(chosenTable());
}

// A table that is not in the box leaves the choice as it is. A real change runs the handler
// connected in the constructor, which rebuilds the mapping.
void ImportDialog::chooseList(const QString &table)
{
    const int index = m_list->findData(table);
    if (index >= 0)
        m_list->setCurrentIndex(index);
}

QString ImportDialog::chosenTable() const
{
    return m_list->currentData().toString();
}

void ImportDialog::browse()
{
    QFileDialog dialog(this, QStringLiteral("选择要导入的文件"));
    FileWindow::forOpening(dialog, QStringLiteral("importFileDialog"),
                           {QStringLiteral("Excel 工作簿和 CSV 文件 (%1)").arg(SheetReader::patterns().join(QLatin1Char(' '))),
                            QStringLiteral("所有文件 (*)")});
    // Opens where the present file lies, or in the documents folder while there is none.
    dialog.setDirectory(m_file->text().isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                                  : QFileInfo(m_file->text()).absolutePath());
    const QString path = FileWindow::choose(dialog);
    if (!path.isEmpty())
        openFile(path);
}

void ImportDialog::openFile(const QString &path)
{
    // Everything read from the earlier file is dropped first, so that nothing of it is left to
    // preview or import when the new one does not open.
    m_reader.reset();
    m_firstRow.clear();
    m_rows.clear();
    m_file->setText(QDir::toNativeSeparators(path));
    QString error;
    m_reader = SheetReader::open(path, &error);
    {
        // Clearing the box, adding the first item and choosing a sheet would each emit
        // currentIndexChanged and run loadSheet(). The signals are held back for this block, and
        // loadSheet() is called once after it.
        const QSignalBlocker block(m_sheet);
        m_sheet->clear();
        if (m_reader) {
            // Hidden sheets are listed too, so an index in the box is also the index of the sheet
            // in the file, as peek() and options() need.
            for (const SheetReader::Sheet &s : m_reader->sheets())
                m_sheet->addItem(s.hidden ? s.name + QStringLiteral(" (隐藏)") : s.name);
            // The first sheet that shows.
            const QList<SheetReader::Sheet> sheets = m_reader->sheets();
            // With one hidden sheet before two visible ones this picks index 1. When all are
            // hidden, the box stays on the first.
            for (int i = 0; i < sheets.size(); ++i) {
                if (!sheets[i].hidden) {
                    m_sheet->setCurrentIndex(i);
                    break;
                }
            }
        }
    }
    // The file name is cleared and the mapping emptied before the message opens, so the dialog
    // behind it no longer shows the earlier file's columns.
    if (!m_reader) {
        m_file->clear();
        fillMapping();
        Msg::warning(this, error);
        return;
    }
    loadSheet();
}

// Reads the start of the chosen sheet. The first row is kept apart from the others, so that
// ticking or clearing the title box needs only fillMapping() and not another read.
void ImportDialog::loadSheet()
{
    m_firstRow.clear();
    m_rows.clear();
    if (m_reader && m_sheet->currentIndex() >= 0) {
        QString error;
        Importer importer(m_data->Con_data(), *list(), *m_reader);
        if (!importer.peek(m_sheet->currentIndex(), PreviewRows, &m_firstRow, &m_rows, &error)) {
            // A read that failed part way may have left some rows behind; they are dropped before
            // the mapping is rebuilt.
            m_firstRow.clear();
            m_rows.clear();
            fillMapping();
            Msg::warning(this, error);
            return;
        }
    }
    fillMapping();
}

// Rebuilds the mapping from nothing whenever the list, the sheet or the title box changes. Columns
// the user picked by hand are lost with it and matched by title again.
void ImportDialog::fillMapping()
{
    const ListFields::List *l = list();
    if (!l)
        return;
    // Rows can differ in length, so the widest one read decides: a first row of 3 cells and a
    // later one of 5 offer five columns.
    int columns = int(m_firstRow.size());
    for (const QStringList &r : std::as_const(m_rows))
        columns = std::max(columns, int(r.size()));
    // Entry 0 means that the field is not imported, so column c of the file stands at box index c
    // + 1. The code that sets the boxes adds this 1, and options() takes it off again.
    QStringList choices{QStringLiteral("(不导入)")};
    QStringList titles;
    for (int c = 0; c < columns; ++c) {
        // value() gives empty text past the end of a short first row, and such a column is then
        // offered by its letters alone.
        const QString title = m_titles->isChecked() ? m_firstRow.value(c) : QString();
        titles << title;
        // The arg() with two texts fills both places in one pass, so a title that itself contains
        // something like %1 is left as it is.
        choices << (title.isEmpty() ? QStringLiteral("%1 列").arg(SheetReader::columnName(c + 1))
                                    : QStringLiteral("%1: %2").arg(SheetReader::columnName(c + 1), title));
    }
    // -1 means no column. Without a file, or with the title box cleared, there is nothing to match
    // and each field starts as not imported.
    QVector<int> matched(l->fields.size(), -1);
    std::unique_ptr<Importer> importer;
    if (m_reader)
        importer = std::make_unique<Importer>(m_data->Con_data(), *l, *m_reader);
    if (importer && m_titles->isChecked())
        matched = importer->matchTitles(titles);

    // Removing the rows also removes the boxes set in them, so none from the earlier list stays
    // connected to the preview.
    m_mapping->setRowCount(0);
    for (int f = 0; f < l->fields.size(); ++f) {
        const ListFields::Field &field = l->fields[f];
        // The key and the a14 field of atc1 get no row, so the user cannot map them and options()
        // leaves them at -1.
        if (field.column == l->key || (l->table == QLatin1String("atc1") && field.column == QLatin1String("a14")))
            continue;
        const int row = m_mapping->rowCount();
        m_mapping->insertRow(row);
        auto *name = new QTableWidgetItem(field.required ? QStringLiteral("* ") + field.caption : field.caption);
        // Because fields are left out above, a row number is not a field index: if field 0 is the
        // key, row 0 holds field 1. The real index is stored here for options() to read.
        name->setData(Qt::UserRole, f);
        m_mapping->setItem(row, 0, name);
        auto *box = new QComboBox(m_mapping);
        box->setAccessibleName(field.caption);
        box->addItems(choices);
        // Set before the signal is connected, so filling the table does not run refreshPreview()
        // for each box; one call at the end is enough. A match on column 2 selects entry 3, and no
        // match selects entry 0.
        box->setCurrentIndex(matched.value(f, -1) + 1);
        connect(box, &QComboBox::currentIndexChanged, this, &ImportDialog::refreshPreview);
        m_mapping->setCellWidget(row, 1, box);
    }
    m_mapping->resizeColumnToContents(0);
    refreshPreview();
}

// Gathers the present choices. The mapping is indexed by field and holds a column of the file
// counted from 0, or -1.
Importer::Options ImportDialog::options() const
{
    Importer::Options o;
    // The index is -1 while the box is empty; 0 is passed in that case.
    o.sheet = std::max(0, m_sheet->currentIndex());
    o.titlesRow = m_titles->isChecked();
    const ListFields::List *l = list();
    // Sized for all fields, not just the rows shown, so a field without a row keeps its -1.
    o.mapping = QVector<int>(l ? l->fields.size() : 0, -1);
    for (int row = 0; row < m_mapping->rowCount(); ++row) {
        const int f = m_mapping->item(row, 0)->data(Qt::UserRole).toInt();
        const auto *box = qobject_cast<QComboBox *>(m_mapping->cellWidget(row, 1));
        // Undoes the shift made by the first entry: index 0 becomes -1 and index 3 becomes column
        // 2.
        o.mapping[f] = box ? box->currentIndex() - 1 : -1;
    }
    // The item data is the enum's value as a number, put there by the constructor, so the order of
    // the entries and their wording can change freely.
    o.duplicates = Importer::Duplicates(m_duplicates->currentData().toInt());
    o.missingCompany = Importer::MissingCompany(m_missingCompany->currentData().toInt());
    return o;
}

// Passes the rows already read through the importer's storedValues(), so the user sees them
// converted by the current mapping without the sheet being read again. The table is emptied before
// the test for a file, so without one it stays blank.
void ImportDialog::refreshPreview()
{
    const ListFields::List *l = list();
    m_preview->clear();
    m_preview->setRowCount(0);
    m_preview->setColumnCount(0);
    if (!l || !m_reader)
        return;
    const Importer::Options o = options();
    Importer importer(m_data->Con_data(), *l, *m_reader);
    // Holds the index of each field that has a column, in the order of the list's fields and not
    // of the file. Preview column c shows field shown[c].
    QList<int> shown;
    QStringList headers;
    for (int f = 0; f < l->fields.size(); ++f) {
        if (o.mapping.value(f, -1) >= 0) {
            shown << f;
            headers << l->fields[f].caption;
        }
    }
    // Without a title row the first row is data and goes back in front. Ten rows read would then
    // make 11, so the list is cut to PreviewRows again.
    QList<QStringList> rows = m_rows;
    if (!o.titlesRow && !m_firstRow.isEmpty())
        rows.prepend(m_firstRow);
    rows = rows.mid(0, PreviewRows);
    m_preview->setColumnCount(int(shown.size()));
    m_preview->setHorizontalHeaderLabels(headers);
    m_preview->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        // The result is indexed by field, like the mapping, which is why the cells below are
        // picked through `shown`.
        const QStringList values = importer.storedValues(rows[r], o);
        for (int c = 0; c < shown.size(); ++c)
            m_preview->setItem(r, c, new QTableWidgetItem(values[shown[c]]));
    }
}

void ImportDialog::startImport()
{
    const ListFields::List *l = list();
    if (!m_reader) {
        Msg::warning(this, QStringLiteral("请先选择要导入的文件。"));
        return;
    }
    // Taken once and used for both the check and the import, so what the user agrees to after the
    // check is what gets imported.
    const Importer::Options o = options();
    // All required fields without a column are gathered first, so the user gets them in one
    // message and not one at a time.
    QStringList unmapped;
    for (int f = 0; f < l->fields.size(); ++f) {
        if (l->fields[f].required && o.mapping.value(f, -1) < 0)
            unmapped << l->fields[f].caption;
    }
    if (!unmapped.isEmpty()) {
        Msg::warning(this, QStringLiteral("请为标有*号的字段选择文件中的列: %1").arg(unmapped.join(QStringLiteral("、"))));
        return;
    }
    const QString file = QFileInfo(m_reader->path()).fileName();
    Importer importer(m_data->Con_data(), *l, *m_reader);
    QString error;
    Importer::Check check;
    Importer::Result result;
    {
        // The progress window lives only inside this block and is gone before a message or the
        // list of skipped rows opens.
        WorkProgress progress(this, QStringLiteral("正在检查 %1 ...").arg(file));
        result = importer.check(o, [&](int permille) { return progress.step(permille); }, &check, &error);
    }
    if (result == Importer::Result::Failed) {
        Msg::warning(this, QStringLiteral("没有导入任何记录。\n%1").arg(error));
        return;
    }
    // Stopping the check returns without a message and leaves the dialog open with its choices.
    if (result == Importer::Result::Cancelled)
        return;
    // The user is asked only when some rows would be left out. With 100 rows and 3 problems the
    // text gives 100, 3 and the number accepted, and anything but going on stops before the
    // import.
    if (!check.problems.isEmpty()) {
        SkippedRowsDialog ask(QStringLiteral("共 %1 行,其中以下 %2 行将被跳过,其余 %3 行将导入。")
                                  .arg(check.rows).arg(check.problems.size()).arg(check.accepted),
                              check.problems, true, this);
        if (ask.exec() != QDialog::Accepted)
            return;
    }
    {
        WorkProgress progress(this, QStringLiteral("正在导入 %1 ...").arg(file));
        // The outcome goes into a member, so it is still there after this function returns.
        result = importer.run(o, [&](int permille) { return progress.step(permille); }, &m_outcome, &error);
    }
    if (result == Importer::Result::Failed) {
        Msg::warning(this, QStringLiteral("导入没有完成,没有导入任何记录。\n%1").arg(error));
        return;
    }
    if (result == Importer::Result::Cancelled) {
        Msg::information(this, QStringLiteral("导入已取消,没有导入任何记录。"));
        return;
    }
    Msg::information(this, QStringLiteral("导入 %1 条, 更新 %2 条, 跳过 %3 条")
                               .arg(m_outcome.inserted).arg(m_outcome.updated).arg(m_outcome.skipped));
    // These rows come from the import itself and not from the earlier check. The records are
    // already in, so the report only informs and its answer is not used.
    if (!m_outcome.skippedRows.isEmpty()) {
        SkippedRowsDialog report(QStringLiteral("以下 %1 行没有导入:").arg(m_outcome.skippedRows.size()), m_outcome.skippedRows,
                                 false, this);
        report.exec();
    }
    // Reached only after a finished import. The earlier returns leave the dialog open, so the
    // choices can be changed and tried again.
    accept();
}

// Lists rows with the reason each was skipped, in two forms. With `askToGo` it is a question
// before the import, and Accepted means go on; without it, it is a report with a close button. The
// rows are kept in m_rows for saveAs().
SkippedRowsDialog::SkippedRowsDialog(const QString &text, const QList<Importer::Problem> &rows, bool askToGo, QWidget *parent)
    : QDialog(parent)
    , m_rows(rows)
{
    setObjectName(QStringLiteral("skippedRows"));
    setWindowTitle(QStringLiteral("跳过的行"));
    resize(560, 420);
    auto *table = new QTableWidget(int(rows.size()), 2, this);
    table->setObjectName(QStringLiteral("skippedRowsTable"));
    table->setHorizontalHeaderLabels({QStringLiteral("行号"), QStringLiteral("原因")});
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < rows.size(); ++i) {
        table->setItem(i, 0, new QTableWidgetItem(QString::number(rows[i].row)));
        table->setItem(i, 1, new QTableWidgetItem(rows[i].reason));
    }
    auto *save = button(QStringLiteral("保存为CSV文件..."), this);
    connect(save, &QPushButton::clicked, this, &SkippedRowsDialog::saveAs);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addStretch();
    // Closing the window by Esc or its frame counts as a rejection in Qt, so in this form it stops
    // the import just as the cancel button does.
    if (askToGo) {
        auto *go = new QPushButton(QStringLiteral("继续导入"), this);
        go->setDefault(true);
        auto *cancel = button(QStringLiteral("取 消"), this);
        connect(go, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(go);
        buttons->addWidget(cancel);
    } else {
        auto *close = new QPushButton(QStringLiteral("关 闭"), this);
        close->setDefault(true);
        connect(close, &QPushButton::clicked, this, &QDialog::accept);
        buttons->addWidget(close);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(text, this));
    layout->addWidget(table, 1);
    layout->addLayout(buttons);
}

// Writes the listed rows to a CSV file. The dialog stays open afterwards, so the user can save the
// list first and then still decide whether to go on.
void SkippedRowsDialog::saveAs()
{
    QFileDialog dialog(this, QStringLiteral("保存跳过的行"));
    FileWindow::forSaving(dialog, QStringLiteral("reportFileDialog"), {QStringLiteral("CSV 文件 (*.csv)")},
                          QStringLiteral("csv"));
    dialog.selectFile(QStringLiteral("跳过的行.csv"));
    const QString path = FileWindow::choose(dialog);
    if (path.isEmpty())
        return;
    QString error;
    if (!Importer::saveReport(path, m_rows, &error))
        Msg::warning(this, error);
    else
        Msg::information(this, QStringLiteral("跳过的行已保存至:\n%1").arg(QDir::toNativeSeparators(path)));
}
