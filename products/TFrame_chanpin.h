#pragma once

#include <QWidget>

class TData_in;
class ProductWindows;
class DeletePanel;
class QLabel;
class QToolBar;
class RecordGrid;

// The 产品 view of the main window: the product list, its toolbar and the
// delete panel.
class TFrame_chanpin : public QWidget {
    Q_OBJECT
public:
    TFrame_chanpin(TData_in *data, ProductWindows &productWindows, QWidget *parent = nullptr);

    // The record grids that step records with the mouse wheel.
    QList<RecordGrid *> recordGrids() const;
    DeletePanel *deletePanel() const { return m_deletePanel; }

private:
    void newProduct();
    void editProduct();
    void startDelete();
    void refresh();
    void search();
    void report();
    void showDetails();

    TData_in *m_data;
    ProductWindows &m_products;
    QToolBar *m_toolBar;
    QLabel *m_title;
    RecordGrid *m_grid;
    DeletePanel *m_deletePanel;
};
