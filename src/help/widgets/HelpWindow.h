#pragma once
#include <QMainWindow>
#include <memory>

class QAction;
class QHelpContentWidget;
class QHelpEngine;
class QHelpIndexWidget;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class THelpBrowser;

// The program's help window: the contents, the index and a full-text
// search beside the page shown, with back and forward, in the language of
// the help file it shows (the program's language). It reads the help file
// and writes nothing.
class THelpWindow : public QMainWindow {
public:
    // `collection`: the help's collection file in the program's language.
    THelpWindow(const QString &collection, int language, QWidget *parent = nullptr);
    ~THelpWindow() override;

    // Opens the help file; false when it cannot be read (Error() says why).
    bool Open();
    QString Error() const { return m_error; }
    QString Collection() const { return m_collection; }

    // Shows the topic of a class (the topic naming it in its classes), else
    // that of a help number; without one, the contents, with a line naming
    // the number. False in that case.
    bool ShowTopic(int helpNumber, const QString &className = {});
    // The start page of the contents.
    void ShowContents();
    // The title of the page shown.
    QString PageTitle() const;

    QHelpEngine &Engine() { return *m_engine; }

    QAction *BackAction;
    QAction *ForwardAction;
    QAction *HomeAction;
    QLabel *Notice;
    QTabWidget *Tabs;
    QHelpContentWidget *ContentsView;
    QLineEdit *IndexFilter;
    QHelpIndexWidget *IndexView;
    QLineEdit *SearchEdit;
    QPushButton *SearchButton;
    QListWidget *SearchResults;
    THelpBrowser *Browser;

    // The narrowest the contents (the index and the search results too)
    // and the page become when the window is made small or the splitter
    // drawn: lines of this many characters beside a scroll bar, and the
    // tabs of the contents whole beside each other (ContentsMinimumWidth).
    // Both together fit the smallest size the help is made beside a dialog.
    static constexpr int kContentsCharacters = 26;
    static constexpr int kPageCharacters = 20;
    int ContentsMinimumWidth() const;

private:
    void Build();
    void Show(const QUrl &url);
    // Searches the index entries and the pages' text for the search field's
    // text; the results show in the list as they come.
    void Search();
    // Narrows the index to the entries holding the filter's text at the
    // start of a word, in any of its spellings ("switch" and "changeover"
    // find "change-over switch"), those beginning with it first; the same
    // word is selected (HelpIndex::Filter).
    void FilterIndex(const QString &text);
    void AddSearchResult(const QString &title, const QUrl &url);
    QUrl StartUrl() const;

    QString m_collection;
    int m_language;
    std::unique_ptr<QHelpEngine> m_engine;
    QString m_error;
    QStringList m_keywords; // every entry of the index
};
