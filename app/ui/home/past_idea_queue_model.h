#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "l10n/l10n.h"
#include "state/dot_index.h"
#include "velmor_data/memo.h"

namespace velmor::app {

// The past-dot carousel's pages: a queue of dot ids, shuffled once when the
// carousel appears, then only repaired (gone ids removed, new ids appended)
// and grown by one entry per page change, so the page on screen never jumps
// and the strip never ends. The same id may stand in the queue more than once.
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

  // The root dots on offer, in the home list's order (run on every change).
  // The model keeps copies; the pointers are read during the call only.
  void setMemos(const std::vector<Memo>& roots);
  void setMemos(const std::vector<const Memo*>& roots);
  // Follows the steps that made the home list of the last call into the list
  // now (the rows just written) instead of the roots; false when it cannot
  // (not shown yet, or a repeated id), and the caller gives the roots.
  bool follow(const std::vector<ListStep>& steps);
  // How many root dots are on offer.
  std::size_t roots() const { return index_.size(); }
  // The carousel went away: the next appearance shuffles anew.
  void reset();
  // Where the shuffle's seeds come from: the root container's
  // (ProviderScope::provide<PastIdeaQueueModel::SeedSource>), else a fresh
  // random one per shuffle.
  struct SeedSource {
    std::function<std::uint64_t()> next;
  };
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
  bool itemOpen_ = false;
  bool silentPageChange_ = false;
  int currentPage_ = 0;
};

}  // namespace velmor::app
