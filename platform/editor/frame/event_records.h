// The event records of one kind that the plug-ins have registered. [UI thread]

#pragma once

#include <vector>

namespace editor {

template <class Record>
class EventRecords {
public:
    // False for a record that is too short to have all the slots.
    bool Add(const Record* record)
    {
        if (!record || record->header.size < sizeof(Record))
            return false;
        m_records.push_back(record);
        return true;
    }

    void Clear() { m_records.clear(); }

    template <class Slot>
    void Send(Slot Record::*slot, auto... arguments) const
    {
        for (const Record* record : std::vector(m_records)) {
            if (record->*slot)
                (record->*slot)(arguments...);
        }
    }

private:
    std::vector<const Record*> m_records;
};

} // namespace editor
