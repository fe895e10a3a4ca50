// hallproto: encodes and decodes the hall server's tagged records and command frames as hex / JSON.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Hex.h"
#include "RecordJson.h"
#include "net/DataXCmd.h"
#include "net/FrameKey.h"
#include "net/XLDataX.h"

namespace {

using gh::RecordJson;
using Json = RecordJson::Json;

constexpr int kRejected = 1;
constexpr int kUsage = 2;

const char* const kHelp = R"(usage:
  hallproto record encode JSON
  hallproto record decode HEX
  hallproto frame encode --name NAME --user ID --flag 0|1 --app-version V
                         [--protocol-version 10] [--record JSON] [--key-constant HEX8]
  hallproto frame decode HEX [--key-constant HEX8]
  hallproto --help

Any JSON or HEX argument may be "-" to read it from standard input. Hex is printed in lower case
and read in either case; white space inside it is ignored.

record encode   prints the record's bytes as hex.
record decode   prints the record as JSON.
frame encode    prints the whole frame (19-byte header and body) as hex. Without --record the body
                holds no record.
frame decode    prints {"protocol_version", "app_version", "flag", "body_length", "plain_length",
                "user_id", "name", "record"}: the header's fields as read, the body's user id and
                name, and the record (null when none decodes). The hex must hold exactly the header
                and the body length it declares.
--key-constant  the 8 hex digits shared with the hall server that key enciphered frames; without it
                the setting's default value is used.

A record in JSON is an object from the decimal tag to [kind, value]:
  "short", "int"    a number                 "int64"     a number or a decimal string
  "float"           a number, "nan", "inf" or "-inf"
  "bytes"           lower-case hex           "utf8", "wstring"   a string
  "record"          an object like this one  "records"   an array of such objects
  "ints", "int64s"  arrays of numbers (int64s may hold decimal strings)
Decoding prints the tags in ascending order.
Example: hallproto record encode '{"5": ["int", 1]}'  prints  385a0000000700050200000001

Exit status: 0 done, 1 input rejected (a message on standard error), 2 wrong usage.
)";

int fail(int status, const std::string& message) {
  std::cerr << "hallproto: " << message << "\n";
  return status;
}

// Standard input is read to its end, so only one argument per run can come from it. The newline a
// pipe usually adds stays in the text; JSON parsing skips it, and the hex commands promise to
// ignore white space.
std::string argumentText(const std::string& arg) {
  if (arg != "-") return arg;
  return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
}

// Everything goes on one line (indent -1) and non-ASCII text is printed unescaped. The replace
// handler matters because names and texts come from decoded bytes: with the default handler,
// invalid UTF-8 would make dump throw.
std::string dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Options of the form --name VALUE after the positional words; only the names given are known.
bool parseOptions(const std::vector<std::string>& args, size_t from, const std::set<std::string>& known,
                  std::map<std::string, std::string>& options, std::string& error) {
  // Words are taken in pairs, the option at i and its value at i + 1, so the caller has to pass
  // the index just behind its positional words.
  for (size_t i = from; i < args.size(); i += 2) {
    // A word without the leading dashes becomes the empty name, which no caller lists as known, so
    // a stray word fails the same test as an unknown option.
    std::string name = args[i].rfind("--", 0) == 0 ? args[i].substr(2) : "";
    if (!known.contains(name) || i + 1 >= args.size()) {
      error = "unexpected \"" + args[i] + "\"" + (known.contains(name) ? " without a value" : "");
      return false;
    }
    // A repeated option keeps its last value. The value is not examined here, so "--user -5" works
    // although the value starts with a dash.
    options[name] = args[i + 1];
  }
  return true;
}

// Writes out only on success. frameEncode relies on this: a variable set to a default beforehand
// keeps it when the option is not read.
bool integerOption(const std::map<std::string, std::string>& options, const std::string& name, int64_t lo,
                   int64_t hi, int64_t& out, std::string& error) {
  auto it = options.find(name);
  if (it == options.end()) {
    error = "--" + name + " is missing";
    return false;
  }
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so a value left by an earlier
  // call would look like an overflow.
  errno = 0;
  long long value = std::strtoll(it->second.c_str(), &end, 10);
  // Empty text has to be tested separately, because strtoll then returns 0 with end at the
  // terminator. ERANGE is needed for --user, whose bounds are the whole int64 range: an
  // overflowing number is clamped to a bound and would pass the range test.
  if (it->second.empty() || *end != '\0' || errno == ERANGE || value < lo || value > hi) {
    error = "--" + name + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    return false;
  }
  out = value;
  return true;
}

// Empty when the given text does not parse; both frame commands report that as wrong usage, before
// reading any standard input.
std::optional<gh::FrameKey::Constant> keyConstant(const std::map<std::string, std::string>& options) {
  auto it = options.find("key-constant");
  return gh::FrameKey::parse(it == options.end() ? gh::FrameKey::kDefaultConstant : it->second);
}

std::unique_ptr<gh::XLDataX> recordFromText(const std::string& text, std::string& error) {
  // With exceptions switched off, a syntax error comes back as a discarded value, which gets its
  // own message. Valid JSON that is not a record is refused by fromJson with a different one.
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    error = "the record is not valid JSON";
    return nullptr;
  }
  return RecordJson::fromJson(json, error);
}

int recordEncode(const std::string& arg) {
  std::string error;
  auto record = recordFromText(argumentText(arg), error);
  if (!record) return fail(kRejected, error);
  // The buffer is sized from the record itself. The example in the help gives 13 bytes: the marker
  // 385a, the length 00000007, and then the 7 bytes it counts, which are tag 0005, kind 02 and
  // value 00000001.
  std::vector<uint8_t> bytes(static_cast<size_t>(record->EncodedLength()));
  int n = static_cast<int>(bytes.size());
  record->Encode(bytes.data(), n);
  std::cout << gh::Hex::encode(bytes.data(), static_cast<size_t>(n)) << "\n";
  return 0;
}

int recordDecode(const std::string& arg) {
  std::vector<uint8_t> bytes;
  if (!gh::Hex::decode(argumentText(arg), bytes)) return fail(kRejected, "the input is not hex");
  int n = static_cast<int>(bytes.size());
  // n goes in as the number of bytes available and comes back as the number the record used, which
  // is what the comparison below depends on.
  std::unique_ptr<gh::XLDataX> record(gh::XLDataX::DecodeFrom(bytes.data(), n));
  if (!record) return fail(kRejected, "the bytes are not a record (marker, length or kind code)");
  // Surplus bytes are only a warning on standard error: the JSON on standard output stays
  // parseable and the exit status is still 0. frameDecode is stricter and refuses a length that
  // does not match.
  if (n != static_cast<int>(bytes.size()))
    std::cerr << "hallproto: " << bytes.size() - static_cast<size_t>(n)
              << " bytes after the record ignored\n";
  std::cout << dump(RecordJson::toJson(*record)) << "\n";
  return 0;
}

int frameEncode(const std::map<std::string, std::string>& options) {
  std::string error;
  int64_t user = 0, flag = 0, appVersion = 0, protocolVersion = gh::DataXCmd::kProtocolVersion;
  // Each range is that of the type the value is cast to below, so the casts cannot change a
  // number. The protocol version is read only when given; otherwise the default set above stands.
  if (!integerOption(options, "user", INT64_MIN, INT64_MAX, user, error) ||
      !integerOption(options, "flag", 0, 1, flag, error) ||
      !integerOption(options, "app-version", INT32_MIN, INT32_MAX, appVersion, error) ||
      (options.contains("protocol-version") &&
       !integerOption(options, "protocol-version", INT16_MIN, INT16_MAX, protocolVersion, error)))
    return fail(kUsage, error);
  auto name = options.find("name");
  if (name == options.end()) return fail(kUsage, "--name is missing");
  auto constant = keyConstant(options);
  if (!constant) return fail(kUsage, "--key-constant must be 8 hex digits");

  gh::DataXCmd cmd(name->second, static_cast<uint8_t>(flag));
  cmd.set_user_id(user);
  cmd.set_app_version(static_cast<int32_t>(appVersion));
  cmd.set_protocol_version(static_cast<int16_t>(protocolVersion));
  cmd.set_key_constant(*constant);
  if (auto record = options.find("record"); record != options.end()) {
    // The options have all been checked by now, so wrong usage is reported without waiting for
    // standard input. From here on failures count as rejected input.
    auto parsed = recordFromText(argumentText(record->second), error);
    if (!parsed) return fail(kRejected, error);
    // release() gives the record up to the command; from here on this function must not delete it.
    cmd.set_datax(parsed.release());
  }
  // The lengths are asked for only after the name, flag and record are set, so that the buffer
  // fits the finished command.
  std::vector<uint8_t> frame(static_cast<size_t>(cmd.header_length() + cmd.body_length()));
  if (!cmd.encode(frame.data(), static_cast<int>(frame.size())))
    return fail(kRejected, "the frame cannot be built");
  std::cout << gh::Hex::encode(frame) << "\n";
  return 0;
}

int frameDecode(const std::string& arg, const std::map<std::string, std::string>& options) {
  auto constant = keyConstant(options);
  if (!constant) return fail(kUsage, "--key-constant must be 8 hex digits");
  std::vector<uint8_t> frame;
  if (!gh::Hex::decode(argumentText(arg), frame)) return fail(kRejected, "the input is not hex");
  int n = static_cast<int>(frame.size());

  gh::DataXCmd cmd;
  cmd.set_key_constant(*constant);
  if (!cmd.decode_header(frame.data(), n))
    return fail(kRejected, "the header is rejected (length, marker, flag or version)");
  // The declared length is compared with what was really given before the body is touched. With 43
  // bytes of input, 43 - 19 = 24 are body; a header declaring 32 is refused, and so is one
  // declaring 16.
  int32_t declared = 0;
  gh::DataXCmd::peek_body_length(frame.data(), n, declared);
  int given = n - gh::DataXCmd::kHeaderLength;
  if (declared != given)
    return fail(kRejected, "the header declares " + std::to_string(declared) + " body bytes, " +
                               std::to_string(given) + " are given");
  // The header's values are copied out before decode_body runs, so they show what the header said
  // whatever the body does to the command. The JSON type keeps insertion order, so the order of
  // these assignments is the order of the printed keys.
  Json out = Json::object();
  out["protocol_version"] = cmd.protocol_version();
  out["app_version"] = cmd.app_version();
  out["flag"] = cmd.cipher_flag();
  out["body_length"] = cmd.body_length();
  out["plain_length"] = cmd.plain_length();
  if (!cmd.decode_body(frame.data() + gh::DataXCmd::kHeaderLength, given))
    return fail(kRejected, "the body cannot be deciphered (its length is not a multiple of 8)");
  out["user_id"] = cmd.user_id();
  out["name"] = cmd.get_cmd_name();
  // The cast gives null both for a missing record and for one of another type. Either way "record"
  // prints as null and the command still succeeds.
  auto* record = dynamic_cast<const gh::XLDataX*>(cmd.get_datax());
  out["record"] = record ? RecordJson::toJson(*record) : Json();
  std::cout << dump(out) << "\n";
  return 0;
}

int run(const std::vector<std::string>& args) {
  // Without arguments the same help is printed, but the status is that of wrong usage, so a script
  // that lost its arguments notices.
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::cout << kHelp;
    return args.empty() ? kUsage : 0;
  }
  // Every command needs at least three words, which also makes args[2] below valid.
  if (args.size() < 3) return fail(kUsage, "too few arguments; see hallproto --help");
  const std::string& what = args[0];
  const std::string& action = args[1];
  std::map<std::string, std::string> options;
  std::string error;
  // The record commands take no options, so a surplus word makes the size test fail and ends in
  // "unknown command".
  if (what == "record" && action == "encode" && args.size() == 3) return recordEncode(args[2]);
  if (what == "record" && action == "decode" && args.size() == 3) return recordDecode(args[2]);
  if (what == "frame" && action == "encode") {
    if (!parseOptions(args, 2,
                      {"name", "user", "flag", "app-version", "protocol-version", "record", "key-constant"},
                      options, error))
      return fail(kUsage, error);
    return frameEncode(options);
  }
  if (what == "frame" && action == "decode") {
    // Options start at 3 here because args[2] is the hex; frame encode has no positional argument
    // and starts at 2.
    if (!parseOptions(args, 3, {"key-constant"}, options, error)) return fail(kUsage, error);
    return frameDecode(args[2], options);
  }
  return fail(kUsage, "unknown command; see hallproto --help");
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    // Exceptions thrown by the libraries, such as a failed allocation for a huge input, end as a
    // message and status 1 instead of terminating the process.
    return fail(kRejected, e.what());
  }
}
