#pragma once

namespace kavra {

class AppContext;

// "GROUPS.KAV": the names of groups 1 to G, one per line; "All" (0) is not stored.
class GroupsStore {
public:
    static constexpr auto FileName = "GROUPS.KAV";
    static bool ReadGroups(AppContext& context);
    // With no group beyond "All" an existing file is left as it was.
    static bool WriteGroups(const AppContext& context);
};

} // namespace kavra
