/*
 * Builds, once per scan of a card, a compact index of the texts the tree's filter matches records
 * by, and answers searches from it. Prepare walks every folder under each kind heading. A Builder
 * gives each distinct text a number, folding it and appending it to one shared buffer. Each record
 * keeps three numbers, and a multi-channel record points into a separate channel list instead of
 * holding its third text. Find tests each distinct text once for the needle and then decides every
 * record from those flags, so a text repeated across many records costs one comparison. Clear must
 * come before the card is read again, because Prepare does nothing once prepared.
 */
#include "app/window/CardSearch.h"

#include "data/CardTree.h"
#include "screens/ScreenLabels.h"
#include "screens/TextCodec.h"

#include <QFile>

#include <algorithm>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace viewer::window {

namespace {

// The column of a record line that holds its channel.
constexpr int kChannelColumn = 3;
// Texts kept for each record in CardSearch::m_lineTexts.
constexpr std::uint32_t kLineTexts = 3;

// Numbers distinct byte strings. A card gives a few hundred thousand short
// texts, so the table is one open-addressed array; the bytes stay where
// they are (in the card's rows) while it lives.
class TextNumbers {
public:
    // Probes linearly from the hash slot until it finds the bytes or an unused slot. No slot is
    // ever emptied and Add keeps the table at most half full, so an unused slot always turns up.
    const std::uint32_t* Find(std::string_view bytes) const
    {
        if (m_slots.empty())
            return nullptr;
        // The mask works because sizes are powers of two: 1024 at first, then doubled.
        for (std::size_t at = Hash(bytes) & Mask();; at = (at + 1) & Mask()) {
            const Slot& slot = m_slots[at];
            if (!slot.used)
                return nullptr;
            // Contents are compared, not addresses, so equal bytes in different rows share one
            // number.
            if (slot.bytes == bytes)
                return &slot.number;
        }
    }

    // Meant for bytes Find did not find: it places the entry without looking for an existing one.
    void Add(std::string_view bytes, std::uint32_t number)
    {
        // Grows before placing, so the table stays at most half full; with 1024 slots, the 513th
        // entry (514 > 1024 is false, 1026 > 1024 is true) first doubles it to 2048.
        if ((m_count + 1) * 2 > m_slots.size())
            Grow();
        Place(Slot{bytes, number, true});
        ++m_count;
    }

private:
    struct Slot {
        std::string_view bytes;
        std::uint32_t number = 0;
        bool used = false;
    };

    static std::size_t Hash(std::string_view bytes)
    {
        // FNV-1a over the bytes. The high bits are folded into the low ones at the end because
        // only the low bits survive the mask.
        std::uint64_t hash = 14695981039346656037ULL; // FNV-1a
        for (const char c : bytes)
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        return static_cast<std::size_t>(hash ^ (hash >> 29));
    }
    std::size_t Mask() const { return m_slots.size() - 1; }

    void Place(const Slot& slot)
    {
        std::size_t at = Hash(slot.bytes) & Mask();
        while (m_slots[at].used)
            at = (at + 1) & Mask();
        m_slots[at] = slot;
    }

    void Grow()
    {
        // Slots depend on the mask, so every used slot is placed again into the larger array after
        // the swap.
        std::vector<Slot> old(m_slots.empty() ? 1024 : m_slots.size() * 2);
        old.swap(m_slots);
        for (const Slot& slot : old)
            if (slot.used)
                Place(slot);
    }

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};

} // namespace

// Gives each distinct text its number while the texts are made.
class CardSearch::Builder {
public:
    // Text 0 starts at offset 0, and each Keep appends the next start, so text t spans
    // m_textStarts[t] to m_textStarts[t + 1].
    explicit Builder(CardSearch& search) : m_search(search) { m_search.m_textStarts.push_back(0); }

    // Card bytes that stay where they are while the card is not read again.
    std::uint32_t CardText(std::string_view bytes)
    {
        // Same bytes give the same number, so decoding and folding happen once per distinct byte
        // string.
        if (const std::uint32_t* number = m_cardTexts.Find(bytes))
            return *number;
        const std::uint32_t number = Keep(QString::fromStdString(DecodeCardText(bytes)));
        // The view passed in becomes the key, so its bytes must outlive the Builder.
        m_cardTexts.Add(bytes, number);
        return number;
    }

    // Card bytes made for one record: kept here while the texts are made.
    std::uint32_t MadeCardText(std::string text)
    {
        // Looks the text up before storing it, so a text made again for another record is not kept
        // twice.
        if (const std::uint32_t* number = m_cardTexts.Find(text))
            return *number;
        // A deque does not move its elements when more are added, so the view that m_cardTexts
        // stores keeps pointing at live bytes.
        return CardText(m_made.emplace_back(std::move(text)));
    }

    // Folder names are as the file system gives them.
    std::uint32_t FolderName(const std::string& name)
    {
        // try_emplace inserts only when the name is absent, so Keep decodes and stores each folder
        // name once. Folder names use a separate table, because they are decoded by the file
        // system's rules rather than the card's.
        const auto [at, added] = m_folderNames.try_emplace(name, 0);
        if (added)
            at->second = Keep(QFile::decodeName(QByteArray::fromStdString(name)));
        return at->second;
    }

private:
    std::uint32_t Keep(const QString& text)
    {
        // The new text's number is the count of texts so far: with starts {0, 5, 9} there are two
        // texts, so the next one is number 2.
        const auto number = static_cast<std::uint32_t>(m_search.m_textStarts.size() - 1);
        // Texts are stored already folded, so a search only has to fold its needle.
        m_search.m_texts += Folded(text);
        m_search.m_textStarts.push_back(static_cast<std::uint32_t>(m_search.m_texts.size()));
        return number;
    }

    CardSearch& m_search;
    TextNumbers m_cardTexts;
    std::deque<std::string> m_made;
    std::unordered_map<std::string, std::uint32_t> m_folderNames;
};

CardSearch::CardSearch(const CardTree& card) : m_card(card) {}

QString CardSearch::Folded(const QString& text)
{
    // NFKC maps full-width and other compatibility forms to their plain ones, and case folding
    // then drops letter case; full-width 'Ａ' and 'a' both become 'a'.
    return text.normalized(QString::NormalizationForm_KC).toCaseFolded();
}

void CardSearch::Clear()
{
    m_bPrepared = false;
    m_texts = QString();
    m_textStarts = {};
    m_folders = {};
    m_lineTexts = {};
    m_channelTexts = {};
    m_channelStarts = {};
}

// A folder's records are the items right after it, ids folder + 1 on.
void CardSearch::Prepare()
{
    if (m_bPrepared)
        return;
    // Clear must come before the Builder, whose constructor pushes the first text start onto the
    // emptied list.
    Clear();
    Builder builder(*this);
    m_channelStarts.push_back(0);
    // Headings pair with m_folders by place; the loop stops at the shorter of the two, so any
    // heading past the fifth is skipped.
    const std::vector<int> headings = m_card.KindRoots();
    // Three numbers are reserved per item; items also count headings and folders, so this is an
    // upper bound, and a negative count reserves nothing.
    m_lineTexts.reserve(kLineTexts * static_cast<std::size_t>(std::max(m_card.ItemCount(), 0)));
    for (std::size_t place = 0; place < headings.size() && place < m_folders.size(); ++place) {
        const int heading = headings[place];
        const bool multiChannel = kRecordKinds[place] == kindMulti;
        for (int row = 0; row < m_card.Node(heading)->m_nChildCount; ++row) {
            const int id = m_card.Child(heading, row);
            // firstLine is the current length of m_lineTexts, where this folder's first record's
            // three numbers will go.
            const Folder folder{id, m_card.Node(id)->m_nChildCount, builder.FolderName(m_card.Label(id)),
                                static_cast<std::uint32_t>(m_lineTexts.size()), multiChannel};
            // A folder's records are the items with ids id + 1 to id + recordCount.
            for (int k = 1; k <= folder.recordCount; ++k) {
                const auto item = m_card.FindItem(id + k);
                if (multiChannel) {
                    // This system label is made per record, so it goes through MadeCardText, which
                    // keeps the string alive.
                    m_lineTexts.push_back(builder.MadeCardText(RecordSystemLabel(*item)));
                    m_lineTexts.push_back(builder.CardText(RecordCaption(*item)));
                    // The third number indexes m_channelStarts. The first multi-channel record
                    // gets 0; with four channels, the start pushed after it is 4, so the next
                    // record gets 1 and its channels begin at 4.
                    m_lineTexts.push_back(static_cast<std::uint32_t>(m_channelStarts.size() - 1));
                    for (const RecordRow& channel : item->m_channels)
                        m_channelTexts.push_back(builder.CardText(channel.Column(kChannelColumn)));
                    m_channelStarts.push_back(static_cast<std::uint32_t>(m_channelTexts.size()));
                } else {
                    m_lineTexts.push_back(builder.CardText(LineSystemLabel(item->m_nKind, item->m_row)));
                    m_lineTexts.push_back(builder.CardText(RecordCaption(*item)));
                    m_lineTexts.push_back(builder.CardText(item->m_row.Column(kChannelColumn)));
                }
            }
            m_folders[place].push_back(folder);
        }
    }
    // Drops the buffer's spare capacity once all texts are in.
    m_texts.squeeze();
    m_bPrepared = true;
}

std::vector<bool> CardSearch::TextsHolding(const QString& needle) const
{
    // Holds one flag per distinct text, each set by a single contains check; records then read
    // flags instead of searching strings.
    std::vector<bool> holding(m_textStarts.size() - 1);
    const QStringView texts(m_texts);
    for (std::size_t t = 0; t < holding.size(); ++t)
        holding[t] = texts.sliced(m_textStarts[t], m_textStarts[t + 1] - m_textStarts[t]).contains(needle);
    return holding;
}

bool CardSearch::RecordHolds(const Folder& folder, std::uint32_t line, const std::vector<bool>& holding) const
{
    // `line` is the record's first number: the system label, then the data name, then the channel
    // or the channel-list index.
    if (holding[m_lineTexts[line]] || holding[m_lineTexts[line + 1]])
        return true;
    const std::uint32_t third = m_lineTexts[line + 2];
    if (!folder.multiChannel)
        return holding[third];
    // A multi-channel record holds the needle when any one of its channels does.
    for (std::uint32_t c = m_channelStarts[third]; c < m_channelStarts[third + 1]; ++c)
        if (holding[m_channelTexts[c]])
            return true;
    return false;
}

FoundRecords CardSearch::Find(const QString& needle)
{
    // Builds the index on the first search after a Clear.
    Prepare();
    const std::vector<bool> holding = TextsHolding(needle);
    FoundRecords found;
    for (std::size_t place = 0; place < m_folders.size(); ++place) {
        for (const Folder& folder : m_folders[place]) {
            // A folder whose name holds the needle keeps all of its records.
            const bool named = holding[folder.nameText];
            const auto begin = static_cast<std::uint32_t>(found.records.size());
            for (int k = 0; k < folder.recordCount; ++k) {
                // Record k's numbers start three places per record after the folder's first; with
                // firstLine 30, record 2 starts at 36.
                const std::uint32_t line = folder.firstLine + kLineTexts * static_cast<std::uint32_t>(k);
                if (named || RecordHolds(folder, line, holding))
                    found.records.push_back(folder.id + 1 + k);
            }
            const auto end = static_cast<std::uint32_t>(found.records.size());
            // Folders with no match are left out; begin and end index found.records, which stays
            // in folder and tree order.
            if (end > begin)
                found.folders[place].push_back(FoundRecords::Folder{folder.id, begin, end});
        }
    }
    return found;
}

} // namespace viewer::window
