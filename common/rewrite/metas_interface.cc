/*
 * Decodes the JSON inputs of the metadata step, builds and runs catalogue queries for a target
 * database, and answers questions about column types. Table and connection records are parsed into
 * a whole document and stored through FieldRef tables, while cached column rows are filled
 * straight from SAX events. getDSN and getMetadataQuery both take their choices from the
 * CatalogueRowOf entry for the dialect code, so driver, query text and schema case stay in step.
 * getIndexInfoBySQL goes on to run its query and collects the rows in an EntityBuilder. The type
 * questions read AllColumnsMap of the entity that CacheEntitys returns for a code, schema and
 * session, and IsCharType also consults NullTableColumnsMap.
 */
#include "common/rewrite/metas_interface.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <limits>
#include <set>

#include "common/cistr.h"
#include "common/constant/sql_state.h"
#include "common/convert/result.h"
#include "common/errors/errors.h"
#include "common/log/log.h"
#include "common/log/mask.h"
#include "common/rewrite/catalogue_row.h"
#include "common/rewrite/metas_queries.h"
#include "common/session.h"
#include "common/strfmt/strfmt.h"

namespace quorin::common::rewrite {

namespace errs = common::errors;
namespace log = common::log;
namespace constant = common::constant;
using OJson = nlohmann::ordered_json;

namespace {

// ---- JSON decoding ----------------------------------------------------------------------

bool equalFoldAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // std::tolower is undefined for negative values other than EOF, so bytes from 0x80 up must
    // pass through unsigned char first.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// Fails when arrays and objects nest deeper than kMaxJsonDepth.
Status checkDepth(std::string_view s) {
  // Runs on text that has not been parsed yet, so it only tracks strings and brackets. Surplus
  // closing brackets can take depth below zero; rejecting such malformed text is left to the
  // parser.
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (inString) {
      // Steps over the escaped character, so that the quote in \" does not end the string and make
      // later brackets miscounted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Nesting of exactly kMaxJsonDepth levels passes; the next opening bracket fails.
      if (++depth > kMaxJsonDepth)
        return errs::Errorf("json: nesting deeper than %d levels", kMaxJsonDepth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return {};
}

}  // namespace

// Builds a short message from a nlohmann exception. Exceptions other than parse errors give only
// their id: a number out of range such as 1e999 gives "json: error 406".
std::string JsonErrorText(const std::exception& e) {
  const auto* je = dynamic_cast<const nlohmann::json::exception*>(&e);
  if (je == nullptr) return "json: error";
  const auto* pe = dynamic_cast<const nlohmann::json::parse_error*>(&e);
  if (pe == nullptr) return strfmt::Sprintf("json: error %d", je->id);
  std::string_view what = pe->what();
  std::string_view kind;
  if (size_t at = what.find("parse error"); at != std::string_view::npos) {
    if (size_t colon = what.find(": ", at); colon != std::string_view::npos) {
      kind = what.substr(colon + 2);
      kind = kind.substr(0, kind.find("; last read"));
    }
  }
  return strfmt::Sprintf("json: parse error at byte %d: %s", pe->byte, kind);
}

namespace {

// Bounds the nesting before any document is built, then turns the library's exceptions into an
// error result, so callers handle one kind of failure.
Result<OJson> parseJson(std::string_view text) {
  QUORIN_PASS(checkDepth(text));
  try {
    return OJson::parse(text.begin(), text.end());
  } catch (const OJson::exception& e) {
    return Unexpected(errs::New(JsonErrorText(e)));
  }
}

std::string_view jsonKind(const OJson& v) {
  if (v.is_string()) return "string";
  if (v.is_number()) return "number";
  if (v.is_boolean()) return "bool";
  if (v.is_array()) return "array";
  if (v.is_object()) return "object";
  return "null";
}

// A field whose JSON value is of the wrong kind: the record, the field, the
// kind it takes and the kind given.
Error typeError(const OJson& v, std::string_view type, std::string_view field,
                std::string_view expected) {
  return errs::Errorf("json: field %s.%s takes %s, not %s", type, field, expected, jsonKind(v));
}

// One field of a record: its JSON name and how a value is stored.
struct FieldRef {
  std::string_view name;
  // Writes into a variable of the record being decoded, so a FieldRef must not be used after that
  // record is gone or has been moved from.
  std::function<Status(const OJson&)> set;
};

// Walks obj's members in order, each to the field of the same name (exact
// match first, then any letter case); null leaves the field as it is.
Status decodeObject(const OJson& obj, std::span<const FieldRef> fields) {
  // Two spellings of one field are both applied, and the later one wins. The ordered document
  // makes "later" mean input order: {"user":"a","User":"b"} ends with "b", whereas a key-sorted
  // object would visit "User" first and end with "a".
  for (const auto& [key, value] : obj.items()) {
    const FieldRef* f = nullptr;
    for (const FieldRef& r : fields)
      if (r.name == key) f = &r;
    // The case-blind pass runs only when no name matched exactly, and it stops taking candidates
    // after the first hit.
    if (f == nullptr)
      for (const FieldRef& r : fields)
        if (f == nullptr && equalFoldAscii(r.name, key)) f = &r;
    // Unknown keys are ignored, so inputs may carry extra members without failing.
    if (f == nullptr || value.is_null()) continue;
    QUORIN_PASS(f->set(value));
  }
  return {};
}

// The setter holds out by reference and the two names as views. Callers pass literals or constants
// for the names, which outlive the decoding.
FieldRef textField(std::string_view type, std::string_view name, std::string& out) {
  return {name, [&out, type, name](const OJson& v) -> Status {
            if (!v.is_string()) return typeError(v, type, name, "a string");
            out = v.get<std::string>();
            return {};
          }};
}

FieldRef intField(std::string_view type, std::string_view name, int64_t& out) {
  return {name, [&out, type, name](const OJson& v) -> Status {
            if (v.is_number_integer()) {
              // The library keeps non-negative integers as unsigned, so values above the int64_t
              // maximum reach this point. Without the check, 9223372036854775808 would be
              // converted to a negative number. A number written with a fraction, such as 1.0, is
              // not an integer here and is refused below.
              if (v.is_number_unsigned() &&
                  v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                return typeError(v, type, name, "a 64-bit integer");
              out = v.get<int64_t>();
              return {};
            }
            return typeError(v, type, name, "a 64-bit integer");
          }};
}

Status decodeColumns(const OJson& v, std::string_view field, std::vector<TableColumn>& out) {
  if (!v.is_array()) return typeError(v, "TableMeta", field, "an array of column records");
  // Clearing first means that a second spelling of the same key replaces the earlier list instead
  // of adding to it.
  out.clear();
  for (const OJson& e : v) {
    TableColumn c;
    // A null element still yields an empty column, so the result has as many entries as the array.
    if (!e.is_null()) {
      if (!e.is_object()) return typeError(e, "TableMeta", field, "column record objects");
      // Built anew for each element because the setter is bound to this iteration's c.
      const FieldRef f[] = {textField("TableColumn", "columnName", c.ColumnName)};
      QUORIN_PASS(decodeObject(e, f));
    }
    out.push_back(std::move(c));
  }
  return {};
}

// Reads a cache file's array of rows without building a document.
class ColumnMetadataReader final : public nlohmann::json_sax<nlohmann::json> {
 public:
  // Filled as events arrive. After a failure it may hold the rows read so far, so use it only when
  // the parse succeeded.
  std::vector<ColumnMetadata> rows;
  // Holds the first failure; later ones do not replace it.
  std::string err;

  bool null() override { return scalar(Kind::Null, nullptr, 0); }
  bool boolean(bool) override { return scalar(Kind::Bool, nullptr, 0); }
  bool number_integer(number_integer_t v) override { return scalar(Kind::Int, nullptr, v); }
  // The parser reports non-negative integers here and negative ones through number_integer. A
  // value too large for int64_t is passed on as Float, so ordinalPosition refuses it instead of
  // storing a wrapped number.
  bool number_unsigned(number_unsigned_t v) override {
    if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
      return scalar(Kind::Float, nullptr, 0);
    return scalar(Kind::Int, nullptr, static_cast<int64_t>(v));
  }
  bool number_float(number_float_t, const string_t&) override {
    return scalar(Kind::Float, nullptr, 0);
  }
  bool string(string_t& s) override { return scalar(Kind::Str, &s, 0); }
  bool binary(binary_t&) override { return fail("json: unexpected binary value"); }

  bool start_object(std::size_t) override {
    // push must come before the depth tests, since depth_ counts the bracket just opened: 1 is the
    // outer array, 2 a row, 3 a field's value. Inside a skipped value it also counts the nested
    // bracket, and the next line then ignores the event.
    if (!push()) return false;
    if (skip_ > 0) return true;
    if (depth_ == 1)
      return fail("json: the column metadata takes an array of row objects, not object");
    if (depth_ == 2) {
      // The row is added at its opening brace and filled in place, so an empty object still counts
      // as a row.
      rows.emplace_back();
      return true;
    }
    // depth 3: an object as a field value
    return nested("object");
  }
  bool end_object() override { return pop(); }
  bool start_array(std::size_t) override {
    if (!push()) return false;
    if (skip_ > 0 || depth_ == 1) return true;
    if (depth_ == 2) return fail("json: a column metadata row takes an object, not array");
    return nested("array");
  }
  bool end_array() override { return pop(); }
  bool key(string_t& k) override {
    // Keys within a skipped value belong to no row and must not change field_.
    if (skip_ > 0) return true;
    field_ = fieldOf(k);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    // A message already set by one of the handlers is more specific and is kept.
    if (err.empty()) err = JsonErrorText(e);
    return false;
  }

 private:
  enum class Kind { Null, Bool, Int, Float, Str };

  static std::string_view kindName(Kind k) {
    switch (k) {
      case Kind::Null:
        return "null";
      case Kind::Bool:
        return "bool";
      case Kind::Str:
        return "string";
      // Int and Float share one word, so an oversized integer is reported as "number".
      default:
        return "number";
    }
  }

  // Returns false so that a handler can return the call directly, which tells the parser to stop.
  bool fail(std::string m) {
    if (err.empty()) err = std::move(m);
    return false;
  }
  bool push() {
    if (++depth_ > kMaxJsonDepth)
      return fail(strfmt::Sprintf("json: nesting deeper than %d levels", kMaxJsonDepth));
    // Counts the brackets open inside a skipped value. For an unknown key x in {"x":{"a":[1]}},
    // nested sets skip_ to 1 at the inner brace and the array raises it to 2; the two closing
    // brackets bring it back to 0, and the row's next key is read normally.
    if (skip_ > 0) ++skip_;
    return true;
  }
  bool pop() {
    --depth_;
    if (skip_ > 0) --skip_;
    return true;
  }
  // An array or object as the value of a row's field: skipped for an unknown key.
  bool nested(std::string_view kind) {
    // An unknown key has field_ -1. Its opening bracket was already counted in depth_ by push, so
    // skip_ starts at 1 and the matching close ends the skipping.
    if (field_ < 0) {
      skip_ = 1;
      return true;
    }
    return fail(strfmt::Sprintf("json: field ColumnMetadata.%s takes %s, not %s", kNames[field_],
                                field_ == kOrdinal ? "an integer" : "a string", kind));
  }

  // A position in this list is the field number used by field_, kOrdinal and the pointer table in
  // textOf. Adding or moving a name means changing all of them together.
  static constexpr std::string_view kNames[] = {"schemaName",
                                                "tableName",
                                                "columnName",
                                                "dataType",
                                                "isNullable",
                                                "constraintType",
                                                "columnDefault",
                                                "ordinalPosition",
                                                "nullConstraint",
                                                "autoIncrement",
                                                "onUpdateCurrentTimestamp",
                                                "constraintName",
                                                "schema"};
  static constexpr int kOrdinal = 7;

  int fieldOf(std::string_view k) const {
    // Exact names are tried over the whole list before any case-blind match, the same precedence
    // as in decodeObject.
    for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i)
      if (kNames[i] == k) return i;
    for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i)
      if (equalFoldAscii(kNames[i], k)) return i;
    return -1;
  }

  std::string* textOf(ColumnMetadata& r, int f) {
    // Must follow the order of kNames. The null slot is ordinalPosition, the one integer field,
    // which scalar stores before it would call this method.
    std::string* fields[] = {&r.SchemaName,
                             &r.TableName,
                             &r.ColumnName,
                             &r.DataType,
                             &r.IsNullable,
                             &r.ConstraintType,
                             &r.ColumnDefault,
                             nullptr,
                             &r.NullConstraint,
                             &r.AutoIncrement,
                             &r.OnUpdateCurrentTimestamp,
                             &r.ConstraintName,
                             &r.Schema};
    return fields[f];
  }

  bool scalar(Kind k, string_t* s, int64_t i) {
    // Handles each plain value according to where it stands: in a skipped value, at the top level,
    // as a row, or as a row's field. The skip test comes first because depth_ alone cannot tell a
    // skipped value from a wanted one.
    if (skip_ > 0) return true;
    if (depth_ == 0) {
      if (k == Kind::Null) return true;  // null: no rows
      return fail(strfmt::Sprintf("json: the column metadata takes an array of row objects, not %s",
                                  kindName(k)));
    }
    if (depth_ == 1) {
      // A null row becomes a row of defaults, matching how null elements are treated in the other
      // inputs.
      if (k == Kind::Null) {
        rows.emplace_back();
        return true;
      }
      return fail(
          strfmt::Sprintf("json: a column metadata row takes an object, not %s", kindName(k)));
    }
    if (field_ < 0 || k == Kind::Null) return true;
    // A row exists here: a value at this depth follows the opening brace for which start_object
    // added one.
    ColumnMetadata& r = rows.back();
    if (field_ == kOrdinal) {
      if (k != Kind::Int)
        return fail(strfmt::Sprintf(
            "json: field ColumnMetadata.ordinalPosition takes an integer, not %s", kindName(k)));
      r.OrdinalPosition = i;
      return true;
    }
    if (k != Kind::Str)
      return fail(strfmt::Sprintf("json: field ColumnMetadata.%s takes a string, not %s",
                                  kNames[field_], kindName(k)));
    *textOf(r, field_) = std::move(*s);
    return true;
  }

  int depth_ = 0;
  int skip_ = 0;
  int field_ = -1;
};

bool isQuote(char c) { return c == '"' || c == '\''; }
bool isWordChar(char c) {
  // Bytes from 0x80 up count as word characters, so a UTF-8 name stays one token. Whole tokens
  // matter to MaskConnectionInput, where "mypassword" must not match the key "password".
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' ||
         static_cast<unsigned char>(c) >= 0x80;
}
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// End of the quoted token at i (past its closing quote, or the end).
size_t quotedEnd(std::string_view s, size_t i) {
  const char q = s[i++];
  while (i < s.size()) {
    // A backslash hides the next character from the quote test. If it is the last character, i
    // goes past the end, which is why the function returns s.size() rather than i.
    if (s[i] == '\\') {
      i += 2;
      continue;
    }
    if (s[i++] == q) return i;
  }
  return s.size();
}

std::string renderAliasMap(const AliasMap& m) {
  std::string out = "map[";
  bool first = true;
  for (const auto& [k, v] : m) {
    if (!first) out.push_back(' ');
    first = false;
    out.append(k).push_back(':');
    out.append(v);
  }
  out.push_back(']');
  return out;
}

// A blank-padded type as the loader writes it with its length, "char(5)",
// is the type "char"; any other type text stays as it is.
std::string_view withoutCharLength(std::string_view type) {
  const size_t open = type.find('(');
  // The length part must hold at least one character: "char(5)" goes on to the digit check, while
  // "char()" is returned unchanged.
  if (open == std::string_view::npos || open + 2 >= type.size() || type.back() != ')') return type;
  for (size_t i = open + 1; i + 1 < type.size(); ++i)
    if (type[i] < '0' || type[i] > '9') return type;
  std::string_view base = type.substr(0, open);
  // Only these fixed-length names lose their length, so "varchar(20)" stays whole. The comparison
  // is case-sensitive, and the result is a view into the argument, which must stay alive.
  return base == "char" || base == "character" || base == "nchar" ? base : type;
}

// The type of column in table, or none.
std::optional<std::string> columnType(const TableMap<std::string>& m, std::string_view table,
                                      std::string_view column) {
  auto t = m.Find(table);
  // An entry can exist with a null column map, which is treated like a missing table.
  if (!t || *t == nullptr) return std::nullopt;
  auto c = (*t)->find(column);
  if (c == (*t)->end()) return std::nullopt;
  return c->second;
}

// The entity whose AllColumnsMap a column question reads, with its debug line.
std::shared_ptr<const Entity> questionColumns(std::string_view what, int64_t code,
                                              const AliasMap& aliasMap, std::string_view columnName,
                                              std::string_view schema, uint64_t sessionId) {
  auto entity = CacheEntitys.GetIfNotExistsThenAdd(code, schema, sessionId);
  // The guard avoids rendering the alias map when the debug line would not be written.
  if (log::IsDebugEnabled())
    log::Debugf("判断列类型是否为%s类型, 待判断的表名：%v, 待判断的列名：[%s]", what,
                renderAliasMap(aliasMap), columnName);
  return entity;
}

// The template with each %s replaced by marker and %% by %; markers counts them.
std::string placeholdered(std::string_view tmpl, std::string_view marker, size_t* markers) {
  // For example, "s = %s and n like 'a%%'" with the marker "$1" becomes "s = $1 and n like 'a%'"
  // and counts one marker. A percent sign followed by anything else is copied as it is.
  std::string out;
  out.reserve(tmpl.size());
  size_t n = 0;
  for (size_t i = 0; i < tmpl.size(); ++i) {
    if (tmpl[i] == '%' && i + 1 < tmpl.size()) {
      if (tmpl[i + 1] == '%') {
        out.push_back('%');
        ++i;
        continue;
      }
      if (tmpl[i + 1] == 's') {
        out.append(marker);
        ++n;
        ++i;
        continue;
      }
    }
    out.push_back(tmpl[i]);
  }
  if (markers != nullptr) *markers = n;
  return out;
}

std::string replacedAll(std::string_view text, std::string_view from, std::string_view to,
                        size_t* replaced) {
  std::string out;
  size_t at = 0;
  size_t n = 0;
  // The search resumes after each match, so inserted text is not searched again. from must not be
  // empty, because an empty match would keep the loop at the same position.
  for (size_t p; (p = text.find(from, at)) != std::string_view::npos; at = p + from.size()) {
    out.append(text.substr(at, p - at)).append(to);
    ++n;
  }
  out.append(text.substr(at));
  *replaced = n;
  return out;
}

Error unsupportedTarget(std::string_view targetDialect) {
  return constant::NewQuorinError(
      constant::InitError, "当前不支持获取目标库[" + std::string(targetDialect) + "]的元数据");
}

}  // namespace

// ---- inputs ------------------------------------------------------------------------------

Result<std::vector<TableMeta>> ParseTableMetas(std::string_view json) {
  QUORIN_TRY(const OJson doc, parseJson(json));
  std::vector<TableMeta> out;
  // A null document means no tables, and a null element below gives a record of defaults; neither
  // is an error.
  if (doc.is_null()) return out;
  if (!doc.is_array())
    return Unexpected(errs::Errorf(
        "json: the table metadata takes an array of table records, not %s", jsonKind(doc)));
  for (const OJson& e : doc) {
    TableMeta m;
    if (!e.is_null()) {
      if (!e.is_object())
        return Unexpected(
            errs::Errorf("json: a table record takes an object, not %s", jsonKind(e)));
      // The setters refer to m, so the list lives only inside this block and is gone before m is
      // moved into the result.
      const FieldRef f[] = {
          textField("TableMeta", "sourceDialect", m.SourceDialect),
          textField("TableMeta", "targetDialect", m.TargetDialect),
          textField("TableMeta", "tableName", m.TableName),
          {"tableColumns",
           [&m](const OJson& v) { return decodeColumns(v, "tableColumns", m.TableColumns); }},
          {"ignoreColumns",
           [&m](const OJson& v) { return decodeColumns(v, "ignoreColumns", m.IgnoreColumns); }},
      };
      QUORIN_PASS(decodeObject(e, f));
    }
    out.push_back(std::move(m));
  }
  return out;
}

Result<ConnectionConfig> ParseConnectionConfig(std::string_view json) {
  QUORIN_TRY(const OJson doc, parseJson(json));
  ConnectionConfig c;
  // A null document gives a record of defaults rather than an error. Keys left out of an object
  // keep their defaults in the same way.
  if (doc.is_null()) return c;
  if (!doc.is_object())
    return Unexpected(
        errs::Errorf("json: the connection record takes an object, not %s", jsonKind(doc)));
  constexpr std::string_view t = "ConnectionConfig";
  const FieldRef f[] = {
      textField(t, "user", c.User),
      textField(t, "password", c.Password),
      textField(t, "host", c.Host),
      textField(t, "port", c.Port),
      textField(t, "dbname", c.Dbname),
      textField(t, "targetDialect", c.TargetDialect),
      intField(t, "targetDialectCode", c.TargetDialectCode),
      textField(t, "schemas", c.Schemas),
      textField(t, "metaDataFilePath", c.MetaDataFilePath),
  };
  QUORIN_PASS(decodeObject(doc, f));
  return c;
}

Result<std::vector<ColumnMetadata>> ParseColumnMetadata(std::string_view json) {
  // Uses the event reader so that rows are stored without a document of the whole input being held
  // beside them. The reader checks depth itself, so checkDepth is not needed here.
  ColumnMetadataReader r;
  bool ok = false;
  try {
    ok = nlohmann::json::sax_parse(json.begin(), json.end(), &r);
  } catch (const nlohmann::json::exception& e) {
    if (r.err.empty()) r.err = JsonErrorText(e);
  }
  // A failed parse returns no rows, even if some were read before the error. The general message
  // covers a failure for which no handler left a text.
  if (!ok) return Unexpected(errs::New(r.err.empty() ? "json: invalid input" : r.err));
  return std::move(r.rows);
}

std::string MaskConnectionInput(std::string_view s) {
  // Valid JSON is masked by the JSON routine. The scan below handles input that does not parse,
  // such as records with unquoted keys or single quotes, which would otherwise be logged with the
  // password readable.
  if (nlohmann::json::accept(s.begin(), s.end())) return log::MaskPasswordJSON(s);
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    size_t end;
    std::string_view key;
    if (isQuote(c)) {
      end = quotedEnd(s, i);
      // Takes the text between the quotes: two characters come off a closed token and one off a
      // token whose closing quote is missing. The test on end keeps a lone quote at the end of the
      // input from counting as its own closing quote.
      key = s.substr(i + 1, end - i - (end > i + 1 && s[end - 1] == c ? 2 : 1));
    } else if (isWordChar(c)) {
      end = i;
      while (end < s.size() && isWordChar(s[end])) ++end;
      key = s.substr(i, end - i);
    } else {
      out.push_back(c);
      ++i;
      continue;
    }
    out.append(s.substr(i, end - i));
    i = end;
    if (!equalFoldAscii(key, "password")) continue;
    size_t v = end;
    while (v < s.size() && isBlank(s[v])) ++v;
    // The colon is optional, so a value separated from the key only by blanks is masked too.
    if (v < s.size() && s[v] == ':') {
      ++v;
      while (v < s.size() && isBlank(s[v])) ++v;
    }
    size_t stop = v;
    // The value runs to the next comma or closing brace. Quoted parts are stepped over whole, so a
    // comma inside quotes does not end it early and leave the rest readable. In "password: abc,
    // port: 1" the key ends at 8, the value starts at 10 and stop is 13, the comma.
    while (stop < s.size() && s[stop] != ',' && s[stop] != '}')
      stop = isQuote(s[stop]) ? quotedEnd(s, stop) : stop + 1;
    // With no value there is nothing to hide; i already stands after the key, so the separators
    // are copied by the main loop.
    if (stop == v) continue;
    out.append(s.substr(end, v - end));
    out.push_back('"');
    out.append(log::kPasswordMask);
    out.push_back('"');
    // Continuing at the delimiter skips the original value, so it is not copied to the output.
    i = stop;
  }
  return out;
}

std::string FormatConnectionRecord(const ConnectionConfig& c) {
  // Prints the mask whatever the password holds, even when it is empty, so the output does not
  // show whether one was set.
  return strfmt::Sprintf(
      "{User:%s Password:%s Host:%s Port:%s Dbname:%s TargetDialect:%s TargetDialectCode:%d "
      "Schemas:%s MetaDataFilePath:%s}",
      c.User, log::kPasswordMask, c.Host, c.Port, c.Dbname, c.TargetDialect, c.TargetDialectCode,
      c.Schemas, c.MetaDataFilePath);
}

// ---- connections and catalogue queries ----------------------------------------------------

Result<ConnectParams> getDSN(const ConnectionConfig& c) {
  const CatalogueRow& target = CatalogueRowOf(c.TargetDialectCode);
  // An empty driver name in the catalogue row marks a target whose metadata cannot be fetched.
  if (target.CatalogueDriver.empty()) return Unexpected(unsupportedTarget(c.TargetDialect));
  ConnectParams p{
      std::string(target.CatalogueDriver), c.Host, c.Port, c.User, c.Password, c.Dbname};
  if (target.CatalogueWithoutDbname) p.dbname.clear();
  return p;
}

namespace {

// A schema name is bound as a parameter, which some drivers read as a C
// string: one holding a NUL byte is refused rather than cut there.
Status schemaBindable(std::string_view schema) {
  if (schema.find('\0') == std::string_view::npos) return {};
  return errs::New("schema name holds a NUL byte");
}

}  // namespace

Result<MetadataQuery> getMetadataQuery(std::string_view schema, const ConnectionConfig& c) {
  QUORIN_PASS(schemaBindable(schema));
  if (log::IsDebugEnabled())
    log::Debugf("%s开始执行：在schema:[%s]中获取元数据", "getMetadataQuery", schema);
  const CatalogueRow& target = CatalogueRowOf(c.TargetDialectCode);
  MetadataQuery q;
  // The numbered marker $1 may appear several times and still refer to one bound value, so those
  // forms pass no counter. Each ? is a parameter of its own, so the Mysql and Dm forms record how
  // many there are in Markers.
  switch (target.ColumnQuery) {
    case CatalogueQuery::Postgres:
      q.Text = placeholdered(kPostgresForm, "$1", nullptr);
      break;
    case CatalogueQuery::PostgresWithoutRecycleBin:
      q.Text = placeholdered(kPostgresFormWithoutRecycleBin, "$1", nullptr);
      break;
    case CatalogueQuery::GaussDBMysql:
      q.Text = placeholdered(kGaussdbMysqlForm, "$1", nullptr);
      break;
    case CatalogueQuery::Mysql:
      q.Text = placeholdered(kMysqlForm, "?", &q.Markers);
      break;
    case CatalogueQuery::Dm:
      // This template marks the schema with the word current_schema instead of %s, hence the plain
      // text replacement.
      q.Text = replacedAll(kDmForm, "current_schema", "?", &q.Markers);
      break;
    case CatalogueQuery::None:
      return Unexpected(unsupportedTarget(c.TargetDialect));
  }
  // The name is bound as a value, so it has to be in the letter case that the catalogue row asks
  // for: under Upper, "app" is bound as "APP".
  switch (target.CatalogueSchemaCase) {
    case CatalogueRow::SchemaCase::Lower:
      q.Param = common::ToLower(schema);
      break;
    case CatalogueRow::SchemaCase::Upper:
      q.Param = common::ToUpper(schema);
      break;
    case CatalogueRow::SchemaCase::AsGiven:
      q.Param = std::string(schema);
      break;
  }
  return q;
}

// Used for targets whose catalogue row sets CatalogueIndexQuery. It does not look for NUL bytes;
// getIndexInfoBySQL runs schemaBindable before calling it.
MetadataQuery getIndexInfoQuery(std::string_view schema) {
  MetadataQuery q;
  q.Text = placeholdered(kDmIndexForm, "?", &q.Markers);
  q.Param = common::ToUpper(schema);
  return q;
}

Status getIndexInfoBySQL(EntityBuilder& entity, Connection& db) {
  // A target without an index query is a success that leaves UniqueIndexMap as it was.
  if (!CatalogueRowOf(entity.TargetDialectCode).CatalogueIndexQuery) return {};
  if (Status st = schemaBindable(entity.Schema); !st.ok()) return st;
  MetadataQuery q = getIndexInfoQuery(entity.Schema);
  auto rows = db.Query(q.Text, q.Params());
  if (!rows) {
    if (log::IsErrorEnabled())
      log::Errorf("函数InitTableColumnMetas 执行查询失败, SQL:[%s],错误信息:[%s]", q.Text,
                  rows.error().Text());
    return rows.error();
  }
  Rows& r = **rows;
  while (r.Next()) {
    UniqueIndexInfo info;
    auto scan = [&]() -> Status {
      // The columns are read by position, so the query must select table name, index name, column
      // name, ordinal position and index type in that order.
      std::string* texts[] = {&info.TableName, &info.IndexName, &info.ColumnName};
      for (int i = 0; i < 3; ++i) {
        QUORIN_TRY(*texts[i], ScanText(r, i));
      }
      QUORIN_TRY(info.OrdinalPosition, ScanInt64(r, 3));
      QUORIN_TRY(info.IndexType, ScanText(r, 4));
      return {};
    };
    if (Status st = scan(); !st.ok()) return errs::Annotate(st.error(), "扫描索引结果失败");
    auto& inner = entity.UniqueIndexMap[info.TableName];
    // IndexName is copied into the map key, and only the push_back moves info. Columns of one
    // index are appended in the order the query returns them.
    inner[info.IndexName].push_back(std::move(info));
  }
  // Next also returns false when fetching fails, so the end of the loop alone does not prove that
  // all rows were read. On an error, rows added earlier stay in the entity.
  return r.Err();
}

// ---- column questions ----------------------------------------------------------------------

const std::unordered_set<std::string, common::TextHash, std::equal_to<>>& CharTypeMap() {
  // Names are in lower case and have no length. The transparent hash and comparison allow lookups
  // by string_view without building a string.
  static const std::unordered_set<std::string, common::TextHash, std::equal_to<>> m = {
      "char",     "character", "nchar", "varchar", "character varying",
      "varchar2", "nvarchar2", "text",  "clob"};
  return m;
}

std::pair<std::string, bool> IsCharType(
    int64_t targetDialectCode,
    const std::unordered_set<std::string, common::TextHash, std::equal_to<>>& charTypeMap,
    const AliasMap& aliasMap, std::string_view columnName, std::string_view columnTableName,
    std::string_view schema, uint64_t sessionId) {
  auto columns =
      questionColumns("字符", targetDialectCode, aliasMap, columnName, schema, sessionId);
  const common::TableColumnSets& nulls = common::NullTableColumnsMap.Get();
  // Returns the type name if the table qualifies and an empty string otherwise. The column must be
  // listed for the table in NullTableColumnsMap, by name or through "*", and its type must be in
  // charTypeMap. A stored "char(5)" is tested and returned as "char".
  auto test = [&](std::string_view table) -> std::string {
    auto n = nulls.find(table);
    if (n == nulls.end() || (!n->second.contains("*") && !n->second.contains(columnName)))
      return {};
    std::optional<std::string> type = columnType(columns->AllColumnsMap, table, columnName);
    if (!type) return {};
    std::string_view name = withoutCharLength(*type);
    if (!charTypeMap.contains(name)) return {};
    return std::string(name);
  };
  // The qualifier is looked up as an alias and its table is tried first. If it is not in the map
  // or its table does not qualify, the search goes on over all aliased tables and the first one
  // that qualifies decides.
  if (!columnTableName.empty()) {
    if (auto a = aliasMap.find(columnTableName); a != aliasMap.end()) {
      if (std::string type = test(a->second); !type.empty()) return {type, true};
    }
  }
  for (const auto& [alias, table] : aliasMap) {
    if (std::string type = test(table); !type.empty()) return {type, true};
  }
  return {"", false};
}

std::pair<bool, Error> IsClobType(int64_t targetDialectCode, const AliasMap& aliasMap,
                                  std::string_view columnName, std::string_view columnTableName,
                                  std::string_view schema, uint64_t sessionId) {
  auto columns =
      questionColumns("CLOB", targetDialectCode, aliasMap, columnName, schema, sessionId);
  auto typeOf = [&](std::string_view table) {
    return columnType(columns->AllColumnsMap, table, columnName);
  };
  if (!columnTableName.empty()) {
    // A qualifier found in the alias map settles the answer from that table alone, and a missing
    // column there means false. Otherwise all aliased tables are considered.
    if (auto a = aliasMap.find(columnTableName); a != aliasMap.end()) {
      std::optional<std::string> type = typeOf(a->second);
      return {type && equalFoldAscii(*type, "clob"), Error()};
    }
  }
  std::set<std::string> types;
  int matches = 0;
  bool clob = false;
  for (const auto& [alias, table] : aliasMap) {
    // A table without metadata might also hold the column, so the question cannot be decided and
    // the answer is false, even if an earlier table had a CLOB. A known table that merely lacks
    // the column is skipped below.
    if (!columns->AllColumnsMap.Contains(table)) return {false, Error()};
    std::optional<std::string> type = typeOf(table);
    if (!type) continue;
    types.insert(*type);
    ++matches;
    if (equalFoldAscii(*type, "clob")) clob = true;
    // Two tables giving the column different types make an unqualified name ambiguous, and the
    // answer is false. If one table says "clob" and another "varchar", the second match ends the
    // search; two tables that both say "clob" do not conflict.
    if (matches > 1 && types.size() > 1) {
      if (log::IsWarnEnabled()) {
        std::string listed = "[";
        for (const std::string& t : types) {
          if (listed.size() > 1) listed.push_back(' ');
          listed.append(t);
        }
        listed.push_back(']');
        log::Warnf("多个同名字段且类型不同时[%v], 不能识别是否为clob, 认为字段类型不为clob",
                   listed);
      }
      return {false, Error()};
    }
  }
  // Every type found was the same by this point, so clob describes that common type; it is false
  // when no table has the column.
  return {clob, Error()};
}

bool IsMetadataExist(int64_t targetCode, std::string_view tableName, std::string_view schema,
                     uint64_t sessionId) {
  // Uses the same code, schema and session lookup as the type questions, so it reports on the
  // metadata they would read.
  auto entity = CacheEntitys.GetIfNotExistsThenAdd(targetCode, schema, sessionId);
  return entity->AllColumnsMap.Contains(tableName);
}

bool IgnoreColumnInWhere(std::string_view tableName, std::string_view columnName) {
  std::string key;
  key.reserve(tableName.size() + 1 + columnName.size());
  // The set holds table and column joined by a colon, so "orders" and "id" are looked up as
  // "orders:id". The names are used in the letter case given.
  key.append(tableName).push_back(':');
  key.append(columnName);
  return IgnoreTableColumns()->contains(key);
}

void SetMetasSchema(std::string_view schema, uint64_t sessionId) {
  // Both settings below go to the configuration of this session. If it cannot be obtained, neither
  // is changed and the caller learns of it only through the log, since nothing is returned.
  auto cfg = common::WritableConfigOf(sessionId);
  if (!cfg) {
    if (log::IsErrorEnabled())
      log::Errorf("元数据默认schema切换失败[%d][%s],错误信息:[%s]", sessionId, schema,
                  cfg.error().Text());
    return;
  }
  (void)(*cfg)->SetInternelMetadataDefaultSchemaName(schema);
  (void)(*cfg)->SetInternalSqlNocacheFlag(true);
  if (log::IsDebugEnabled()) log::Debugf("元数据默认schema切换[%d][%s]", sessionId, schema);
}

}  // namespace quorin::common::rewrite
