/*
 * Stores a measurement folder's records compactly and rebuilds items on request. The scan calls
 * ReserveRows, SetCsvPath, AddRow and SetPicture or AddMulti, then Finish; after that Item and
 * Title read records numbered from 1. Single-file kinds keep their rows in m_rows. Multi-channel
 * records, pictures and the multi count text sit in Extras, which is allocated only on first use.
 */
#include "data/RecordFolder.h"

#include "data/ReadLimits.h"

// A folder's rows are those of one values file.
static_assert(kMaxRecordsPerFile <= RowTable::kMaxRows);

RecordFolder::RecordFolder(int id, int parent, int row, DataKind kind, std::string name,
                           SharedText count)
    : m_nId(id), m_nParent(parent), m_nRow(row), m_nKind(kind), m_strName(std::move(name))
{
    // Other kinds drop the count text: their count is their row count, which Item spells out
    // again.
    if (kind == kindMulti)
        TheExtras().count = std::move(count);
}

RecordFolder::RecordFolder(RecordFolder&&) noexcept = default;
RecordFolder::~RecordFolder() = default;

RecordFolder::Extras& RecordFolder::TheExtras()
{
    if (!m_extras)
        m_extras = std::make_unique<Extras>();
    return *m_extras;
}

int RecordFolder::RecordCount() const
{
    return static_cast<int>(m_nKind == kindMulti ? MultiCount() : m_rows.size());
}

void RecordFolder::ReserveRows(int n)
{
    m_rows.Reserve(static_cast<std::size_t>(n));
    m_nExpectedRows = n;
}

void RecordFolder::AddRow(const RecordRow& row)
{
    m_rows.Add(row);
}

void RecordFolder::SetPicture(int number, SharedText path)
{
    // An empty path is ignored, so a folder without pictures never allocates Extras. Slots before
    // `number` are padded with empty entries: number 5 into an empty list makes five slots, with
    // the path at index 4.
    if (path.Str().empty())
        return;
    std::vector<SharedText>& pictures = TheExtras().pictures;
    if (pictures.empty())
        pictures.reserve(static_cast<std::size_t>(m_nExpectedRows));
    const auto at = static_cast<std::size_t>(number - 1);
    if (at >= pictures.size())
        pictures.resize(at + 1);
    pictures[at] = std::move(path);
}

void RecordFolder::AddMulti(RowList channels, SharedText csvPath)
{
    TheExtras().multi.push_back(MultiRecord{std::move(channels), std::move(csvPath)});
}

void RecordFolder::Finish()
{
    m_rows.ShrinkToFit();
    if (!m_extras)
        return;
    m_extras->multi.shrink_to_fit();
    // A picture numbered past the last row is dropped here.
    if (m_extras->pictures.size() > m_rows.size())
        m_extras->pictures.resize(m_rows.size());
    m_extras->pictures.shrink_to_fit();
}

CDataItem RecordFolder::Item(int number) const
{
    const auto at = static_cast<std::size_t>(number - 1);
    if (m_nKind == kindMulti) {
        const MultiRecord& record = m_extras->multi[at];
        CDataItem item(m_nKind, number, m_extras->count, record.csvPath);
        item.m_channels = record.channels;
        return item;
    }
    // The count text is the row count in decimal: 120 rows give "120".
    CDataItem item(m_nKind, number, std::to_string(m_rows.size()), m_strCsvPath);
    item.m_row = m_rows[at];
    if (m_extras && at < m_extras->pictures.size())
        item.m_strPicturePath = m_extras->pictures[at];
    return item;
}

std::string_view RecordFolder::Title(int number) const
{
    const auto at = static_cast<std::size_t>(number - 1);
    // The table holds the row's chunk, so the text outlives the copy.
    if (m_nKind != kindMulti)
        return m_rows[at].Column(1);
    const RowList& channels = m_extras->multi[at].channels;
    return channels.empty() ? std::string_view() : channels[0].Column(1);
}
