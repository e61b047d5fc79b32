#pragma once

namespace engine {

// One member of a record read from JSON: the member name in the document and the field it
// fills. A record lists its fields as
//     static constexpr auto fields = std::tuple{engine::jsonField("title", &Dialog::title), ...};
// or through a free function found by argument lookup, `auto jsonFields(const Dialog*)`, when
// the record's own definition cannot be touched.
template <class Record, class Member>
struct JsonField {
    const char* name;
    Member Record::*member;
};

template <class Record, class Member>
constexpr JsonField<Record, Member> jsonField(const char* name, Member Record::*member) {
    return {name, member};
}

}  // namespace engine
