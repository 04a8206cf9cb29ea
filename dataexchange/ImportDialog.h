#pragma once

#include "exchange/Importer.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidget;
class TData_in;
class SheetReader;

// 从Excel导入: the list to import into, the file, its sheet, whether the first
// row holds titles, which of the file's columns fills which field (matched by
// caption, adjustable), a preview of the first rows as they will be stored,
// and what to do with duplicates and unknown companies. "导 入" checks every
// row, lists those that would be skipped, stores the others in one
// transaction and says "导入 N 条, 更新 M 条, 跳过 K 条"; the skipped rows
// can be saved as a CSV file.
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    ImportDialog(TData_in *data, QWidget *parent = nullptr);
    ~ImportDialog() override;

    // Chooses the list by its table (atc1, atc2, vtv4, utm1).
    void chooseList(const QString &table);
    QString chosenTable() const;
    // Opens `path` as the file, as "浏览..." does.
    void openFile(const QString &path);
    QTableWidget *mappingTable() const { return m_mapping; }
    QTableWidget *previewTable() const { return m_preview; }
    // What the last import did.
    Importer::Outcome outcome() const { return m_outcome; }

private:
    void browse();
    void loadSheet();
    void fillMapping();
    void refreshPreview();
    Importer::Options options() const;
    void startImport();
    const ListFields::List *list() const;

    TData_in *m_data;
    QComboBox *m_list;
    QLineEdit *m_file;
    QComboBox *m_sheet;
    QCheckBox *m_titles;
    QTableWidget *m_mapping;
    QTableWidget *m_preview;
    QComboBox *m_duplicates;
    QComboBox *m_missingCompany;
    std::unique_ptr<SheetReader> m_reader;
    QStringList m_firstRow;
    QList<QStringList> m_rows;
    Importer::Outcome m_outcome;
};

// The rows an import skips (or would skip), with their numbers and reasons,
// and a button that saves them as a CSV file.
class SkippedRowsDialog : public QDialog {
    Q_OBJECT
public:
    // With `askToGo`, the buttons are "继续导入" and "取 消"; otherwise "关 闭".
    SkippedRowsDialog(const QString &text, const QList<Importer::Problem> &rows, bool askToGo, QWidget *parent);
    void saveAs();

private:
    QList<Importer::Problem> m_rows;
};
