/*
 * Picks which page to show when an index keyword leads to several. Choose first reduces the links
 * to distinct valid URLs sorted by title. With none or one, it returns at once. With more, it runs
 * the dialog modally and reads the pick through Chosen, which returns the URL stored in the
 * current list item.
 */
#include "help/widgets/HelpTopicChooser.h"
#include "help/widgets/HelpText.h"
#include <QDialogButtonBox>
#include <QHelpLink>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The keyword's topics, each page once, by title.
QList<QHelpLink> DistinctTopics(const QList<QHelpLink> &topics)
{
    QList<QHelpLink> distinct;
    // Drops links with invalid URLs and keeps only the first link for each URL: links a, b, a give
    // a, b.
    for (const QHelpLink &link : topics)
        if (link.url.isValid()
            && std::none_of(distinct.cbegin(), distinct.cend(), [&](const QHelpLink &d) { return d.url == link.url; }))
            distinct << link;
    // A stable sort keeps the incoming order among equal titles. The comparison follows the user's
    // locale rather than code points.
    std::stable_sort(distinct.begin(), distinct.end(), [](const QHelpLink &a, const QHelpLink &b) {
        return QString::localeAwareCompare(a.title, b.title) < 0;
    });
    return distinct;
}

} // namespace

THelpTopicChooser::THelpTopicChooser(const QString &keyword, const QList<QHelpLink> &topics, int language,
                                     QWidget *parent)
    : QDialog(parent)
{
    const int l = language;
    setObjectName(QStringLiteral("HelpTopicChooser"));
    setWindowTitle(HelpText(l, "Gefundene Themen", "Topics Found", "Rubriques trouvées"));
    auto *layout = new QVBoxLayout(this);
    Prompt = new QLabel(HelpText(l, "Wählen Sie ein Thema für „%1“:", "Choose a topic for \"%1\":",
                                 "Choisissez une rubrique pour « %1 » :")
                            .arg(keyword),
                        this);
    Prompt->setWordWrap(true);
    Topics = new QListWidget(this);
    Topics->setObjectName(QStringLiteral("HelpTopics"));
    // The topics are reduced to distinct URLs again here, so the constructor also accepts a raw
    // list.
    for (const QHelpLink &link : DistinctTopics(topics)) {
        // An untitled topic shows its page's file name.
        auto *item = new QListWidgetItem(link.title.isEmpty() ? link.url.fileName() : link.title, Topics);
        // Chosen reads this stored URL back.
        item->setData(Qt::UserRole, link.url);
    }
    // The first row is preselected, so Show or Enter works at once. With an empty list there is no
    // current item.
    Topics->setCurrentRow(0);
    auto *buttons = new QDialogButtonBox(this);
    ShowButton = buttons->addButton(HelpText(l, "&Anzeigen", "&Show", "&Afficher"), QDialogButtonBox::AcceptRole);
    CancelButton = buttons->addButton(HelpText(l, "Abbrechen", "Cancel", "Annuler"), QDialogButtonBox::RejectRole);
    ShowButton->setDefault(true);
    layout->addWidget(Prompt);
    layout->addWidget(Topics, 1);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double-click or Enter on a topic shows it.
    connect(Topics, &QListWidget::itemActivated, this, [this] { accept(); });
    // Wide enough for the titles (the cards' topics name many), within reason.
    resize(std::clamp(Topics->sizeHintForColumn(0) + 60, 420, 760), 300);
}

QUrl THelpTopicChooser::Chosen() const
{
    const QListWidgetItem *item = Topics->currentItem();
    // When no item is current, the result is an empty URL.
    return item ? item->data(Qt::UserRole).toUrl() : QUrl();
}

QUrl THelpTopicChooser::Choose(const QString &keyword, const QList<QHelpLink> &topics, int language, QWidget *parent)
{
    const QList<QHelpLink> distinct = DistinctTopics(topics);
    // With no topic or one topic, no dialog opens.
    if (distinct.size() <= 1)
        return distinct.isEmpty() ? QUrl() : distinct.first().url;
    THelpTopicChooser chooser(keyword, distinct, language, parent);
    // Cancel or closing the dialog gives an empty URL.
    return chooser.exec() == QDialog::Accepted ? chooser.Chosen() : QUrl();
}
