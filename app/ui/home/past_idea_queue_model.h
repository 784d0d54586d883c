#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "l10n/l10n.h"
#include "state/dot_index.h"
#include "state/random_seed.h"
#include "velmor_data/memo.h"

namespace velmor::app {

// The past-dot carousel's pages: a queue of dot ids, shuffled once when the
// carousel appears, then only repaired (gone ids removed, new ids appended)
// and grown by one entry per page change, so the page on screen never jumps
// and the strip never ends. The same id may stand in the queue more than once.
// At start-up only the first screenful of dots is in at first: the queue then
// starts with a root drawn from all of them, and when every root is in, the
// cards seen so far stay and the rest of the queue is drawn from them all.
class PastIdeaQueueModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the home screen's controller")
  Q_PROPERTY(int count READ count NOTIFY countChanged)
  Q_PROPERTY(bool itemOpen READ itemOpen WRITE setItemOpen NOTIFY itemOpenChanged)
  // The page on screen; follows removals before it so the card never jumps.
  Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
  // The dot on the page on screen and the one after it, as maps of the roles
  // (empty when there is none); announced on every change of the pages.
  Q_PROPERTY(QVariantMap current READ current NOTIFY pagesChanged)
  Q_PROPERTY(QVariantMap next READ next NOTIFY pagesChanged)

 public:
  enum Role { DateLabelRole = Qt::UserRole + 100, AnnotationCountRole };

  explicit PastIdeaQueueModel(QObject* parent = nullptr);

  // Every root indexed, and each once in an order shuffled alike: what a
  // queue of every root is drawn from (made off the UI thread for a long list).
  struct Shuffled {
    DotIndex index;                     // the roots, in the home list's order
    std::vector<Memo> order;            // each root once, shuffled
    std::vector<std::uint32_t> hashes;  // of order's ids
  };
  static Shuffled shuffle(const std::vector<const Memo*>& roots, std::uint64_t seed);

  // The root dots on offer, every one of them, in the home list's order (run
  // on every change). The model keeps copies; the pointers are read during
  // the call only.
  void setMemos(const std::vector<Memo>& roots);
  void setMemos(const std::vector<const Memo*>& roots);
  // Only the first screenful's roots are on offer, with `first` among them, a
  // root drawn from all of them: a queue made now has `first` in front and
  // the others shuffled after it. It is repaired as setMemos() does until
  // takeWhole().
  void setFirstScreenful(const std::vector<const Memo*>& roots, std::string_view first);
  // Every root, shuffled: the queue made from it; or, where the queue was
  // made from the first screenful, the cards up to the page on screen stay
  // (and the next one while it slides in), then come the other roots in the
  // shuffle's order, then again the cards left behind.
  void takeWhole(Shuffled whole);
  // The strip stands between two pages (dragged or animated): the next card
  // is in view with its text. At rest only its edge shows, without text.
  void setNextInView(bool inView) { nextInView_ = inView; }
  // Whether the queue was made from every root.
  bool whole() const { return whole_; }
  // Follows the steps that made the home list of the last call into the list
  // now (the rows just written) instead of the roots; false when it cannot
  // (not shown yet, or a repeated id), and the caller gives the roots.
  bool follow(const std::vector<ListStep>& steps);
  // How many root dots are on offer.
  std::size_t roots() const { return index_.size(); }
  // The carousel went away: the next appearance shuffles anew.
  void reset();
  // Where the shuffle's seeds come from (state/random_seed.h).
  using SeedSource = velmor::app::SeedSource;
  // The number of annotations of a root, set by the owner, which calls
  // annotationCountsChanged() when the counts change.
  std::function<int(const std::string& rootId)> annotationCountOf;
  void annotationCountsChanged();
  void setLocale(const Locale& locale);

  // The ids of the queue, in its order.
  std::vector<std::string> queue() const;
  int count() const { return static_cast<int>(queue_.size()); }
  bool itemOpen() const { return itemOpen_; }
  void setItemOpen(bool open);
  bool silentPageChange() const { return silentPageChange_; }
  int currentPage() const { return currentPage_; }
  QVariantMap current() const { return get(currentPage_); }
  QVariantMap next() const { return get(currentPage_ + 1); }
  // The page's dot as a map of the roles (empty when out of range).
  Q_INVOKABLE QVariantMap get(int page) const;

  // The strip settled on page `page`: a haptic unless a delete moved it, and
  // the card just left behind goes to the end of the queue.
  Q_INVOKABLE void pageChanged(int page);
  // A card's delete button: the page change that follows plays no haptic.
  Q_INVOKABLE void beginDelete();

  // "Former Me · " and the creation time: "yyyy.MM.dd HH:mm" for Chinese,
  // Japanese and Korean (in the catalogue's message locale), else
  // "MMM dd, yyyy HH:mm" in the formatting locale; nothing after the
  // separator without a readable creation time.
  static QString creationLabel(const Memo& memo, const Locale& locale);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void countChanged();
  void itemOpenChanged();
  void currentPageChanged();
  void pagesChanged();

 private:
  const Memo* memoAt(int row) const;

  // Removes the rows whose id is `gone`; with `hashes` (sorted), only rows
  // whose id hashes to one of them are asked about.
  void removeRows(const std::function<bool(const std::string& id)>& gone, int& current,
                  const std::vector<std::uint32_t>* hashes = nullptr);
  void rehash();
  // A queue anew, from the first page.
  void startQueue(std::vector<Memo> order, std::vector<std::uint32_t> hashes);
  // Brings the queue to the index after its update: `roots` are the dots it
  // was updated from, read where it was indexed anew.
  void repair(const DotIndex::Changes& changes, const std::vector<const Memo*>& roots);
  static std::vector<Memo> ordered(const std::vector<const Memo*>& roots);

  // Holds every id of index_, some more than once: each entry a copy of the
  // dot as it was queued, standing for its id (the index has the dot as it
  // is now). A copy shares the dot's fields with the lists, where a copy of a
  // long id would take a block of its own per root.
  std::vector<Memo> queue_;
  // The hash of each queued id (idHash), in step with queue_: finding the few
  // rows of a change among 100,000 reads these instead of every dot's id.
  std::vector<std::uint32_t> queueHashes_;
  DotIndex index_;
  Locale locale_{"en"};
  bool whole_ = false;
  bool nextInView_ = false;
  bool itemOpen_ = false;
  bool silentPageChange_ = false;
  int currentPage_ = 0;
};

}  // namespace velmor::app
