#pragma once
// The filter page of the value editor (kind 12): the chain of filters of a
// "filter" value. The user picks filters from one of two sets, orders them,
// sets each filter's parameters with small typed editors (a number, a
// choice, a colour) and sees the chain on a sample; the preview imitates
// the old filters with today's CSS, the value stays the filter text.
//
// Every edit changes only what it edits: the other filters, the parameters
// the tables do not list and the blanks between them stay as written, and a
// parameter editor closed with "Aceptar" but unchanged changes nothing.

#include "editors/valuepage.h"
#include "services/questions.h"
#include "wizards/filtertext.h"

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QSlider;
class QStackedWidget;
class QStandardItemModel;
class QTableWidget;
class QTimer;
class QToolButton;

namespace velmora {

class ColorGrid;
class ColorSample;
class HueSaturationField;
class WizardPreview;

class FilterPage : public ValuePage {
    Q_OBJECT

public:
    // The pages of the properties box.
    enum OptionPage { DefaultPage = 0, NumberPage = 1, ColourPage = 2, ChoicePage = 3 };

    // `questions` asks before a filter is removed; `lookup` gives the
    // language file's words of the hints (empty: the page's own); `browser`: a live preview (else
    // the page is only kept, for tests).
    FilterPage(Questions &questions, MessageLookup lookup, bool browser, QWidget *parent = nullptr);

    QSize panelSize() const override { return {473, 489}; }
    QString helpTopic() const override { return QStringLiteral("wiz_filter.htm"); }
    bool open(const ValueCall &call) override;
    QWidget *firstFocus() const override;

    // The chain as it stands, and the value it gives.
    const FilterChain &chain() const { return m_chain; }
    QString chainValue() const;

    // The set the filter list shows (FilterSetIndex); kept from call to call.
    int filterSetShown() const { return m_set; }
    void chooseSet(int index);

    // Actions, as the buttons run them.
    void addFilter(int listRow);  // "Agregar" with that filter of the list
    void selectChainRow(int row); // a click on a chain row, or "Editar"
    void editCell(int gridRow);   // a double click on a value
    void acceptEditor();          // "Aceptar" of the shown parameter editor
    void cancelEditor();          // "Cancelar" of it: back to the grid
    void closeOptions();          // "Cerrar"
    void moveUp();
    void moveDown();
    void removeFilter();
    // Enables the buttons by what is selected.
    void refreshButtons();

    // Controls, for the dialog and the tests.
    QComboBox *setBox() const { return m_setBox; }
    QListView *filterList() const { return m_filterList; }
    QListView *chainList() const { return m_chainList; }
    QGroupBox *optionsBox() const { return m_options; }
    QStackedWidget *optionPages() const { return m_optionPages; }
    QTableWidget *parameterGrid() const { return m_grid; }
    QDoubleSpinBox *numberBox() const { return m_number; }
    QSlider *numberTrack() const { return m_track; }
    QLabel *numberHint() const { return m_numberHint; }
    QComboBox *choiceBox() const { return m_choices; }
    QLineEdit *colourText() const { return m_colourText; }
    HueSaturationField *colourField() const { return m_colourField; }
    ColorGrid *colourGrid() const { return m_colourGrid; }
    WizardPreview *preview() const { return m_preview; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *editButton() const { return m_edit; }
    QPushButton *removeButton() const { return m_remove; }
    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }
    int selectedChainRow() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildControls();
    QWidget *buildGridPage();
    QWidget *buildNumberPage();
    QWidget *buildColourPage();
    QWidget *buildChoicePage();

    void fillFilterList();
    void fillChainList();
    void selectChainRowOnly(int row);
    void chainChanged();
    void drawPreview();
    void showOptions(bool shown);
    QString word(const char *message, const char *fallback) const;

    // The colour editor.
    void colourFieldPicked(const QColor &color);
    void colourTextEdited(const QString &text);
    void showColourSample(const QColor &color);

    // Sets the selected filter's parameter to `value` (written as given).
    void setParameter(const FilterParameter &parameter, const QString &value);

    Questions &m_questions;
    MessageLookup m_lookup;

    int m_set = FilterSetMsie4;
    FilterChain m_chain;
    QList<FilterParameter> m_rows; // the parameters of the selected chain row
    int m_editedRow = -1;          // the grid row whose value an editor edits
    QString m_editorStart;         // what the editor showed when it opened

    QComboBox *m_setBox = nullptr;
    QListView *m_filterList = nullptr;
    QStandardItemModel *m_filterModel = nullptr;
    QListView *m_chainList = nullptr;
    QStandardItemModel *m_chainModel = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_remove = nullptr;
    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
    QGroupBox *m_options = nullptr;
    QStackedWidget *m_optionPages = nullptr;
    QTableWidget *m_grid = nullptr;
    QLabel *m_numberHint = nullptr;
    QDoubleSpinBox *m_number = nullptr;
    QSlider *m_track = nullptr;
    QLabel *m_choiceHint = nullptr;
    QComboBox *m_choices = nullptr;
    QLineEdit *m_colourText = nullptr;
    HueSaturationField *m_colourField = nullptr;
    ColorGrid *m_colourGrid = nullptr;
    ColorSample *m_colourSample = nullptr;
    bool m_colourUpdating = false;
    WizardPreview *m_preview = nullptr;
    QHBoxLayout *m_previewRow = nullptr;
    QLabel *m_notice = nullptr;
    QTimer *m_buttonTimer = nullptr;
};

} // namespace velmora
