// File reader and dict_init: reads a dictionary file and everything it
// includes, line by line, and dispatches each keyword.
#include "dictlib/dictalloc.h"
#include "dictlib/dictint.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

// Files open at this moment through $INCLUDE, the top file included.
static int include_depth = 0;
// One read block for each file that can be open at once.
static char read_blocks[DICT_MAX_INCLUDE_DEPTH][DICT_READ_BLOCK];
// Set only when the last dict_init answered 0: a failed load must never be
// taken for a current one by the unchanged-files check.
static int load_complete = 0;

enum Keyword {
    KW_VALUE,
    KW_ATTRIBUTE,
    KW_INCLUDE,
    KW_VALUE_ALIAS,
    KW_VENDOR,
    KW_BEGIN_TLV,
    KW_END_TLV,
    KW_BEGIN_VENDOR,
    KW_END_VENDOR,
};

static const struct {
    const char *name;
    Keyword keyword;
} keyword_table[] = {
    {"VALUE", KW_VALUE},           {"ATTRIBUTE", KW_ATTRIBUTE},
    {"$INCLUDE", KW_INCLUDE},      {"VALUE-ALIAS", KW_VALUE_ALIAS},
    {"VENDOR", KW_VENDOR},         {"BEGIN-TLV", KW_BEGIN_TLV},
    {"END-TLV", KW_END_TLV},       {"BEGIN-VENDOR", KW_BEGIN_VENDOR},
    {"END-VENDOR", KW_END_VENDOR},
};

// What the splitter sees in each byte: a word character (0), a separator
// (1: blank, tab, carriage return, line feed) or the NUL that ends the line (2).
#define SPLIT_WORD 0
#define SPLIT_SEPARATOR 1
static const unsigned char split_class[256] = {
    2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
};

int dict_splitline(char *line, char **words, int max) {
    int count = 0;
    char *p = line;
    while (*p) {
        if (count >= max)
            break;
        if (p == line && *p == '#') {
            *p = '\0';
            break;
        }
        while (split_class[(unsigned char)*p] == SPLIT_SEPARATOR)
            *p++ = '\0';
        if (!*p)
            break;
        words[count++] = p;
        while (split_class[(unsigned char)*p] == SPLIT_WORD)
            p++;
    }
    return count;
}

// What one open file knows while it is read.
struct ReadState {
    const char *path;
    const char *folder; // joined to the names of its $INCLUDE lines
    int line;
    int vendor;
    AttributeRecord *tlv_parent;
};

// BEGIN-VENDOR and END-VENDOR: one vendor name each. Vendor blocks do not nest.
static int handle_vendor_block(const char *keyword, bool begin, ReadState *state, char **words,
                               int count) {
    if (count != 2) {
        dict_seterror("dict_init: %s[%d] invalid %s entry", state->path, state->line, keyword);
        return -1;
    }
    const char *name = words[1];
    // Number 0 is no vendor, also for a vendor defined with that number.
    int number = dict_findvendor(name);
    if (number == 0) {
        dict_seterror("dict_init: %s[%d]: unknown vendor %s", state->path, state->line, name);
        return -1;
    }
    if (begin) {
        state->vendor = number;
        return 0;
    }
    if (number != state->vendor) {
        dict_seterror("dict_init: %s[%d]: END-VENDOR %s does not match any previous "
                      "BEGIN-VENDOR",
                      state->path, state->line, name);
        return -1;
    }
    state->vendor = 0;
    return 0;
}

// BEGIN-TLV and END-TLV: one attribute name each, found whatever the current vendor.
static int handle_tlv_block(const char *keyword, bool begin, ReadState *state, char **words,
                            int count) {
    if (count != 2) {
        dict_seterror("dict_init: %s[%d] invalid %s entry", state->path, state->line, keyword);
        return -1;
    }
    const char *name = words[1];
    AttributeRecord *attr = dict_findattr(name);
    if (!attr) {
        dict_seterror("dict_init: %s[%d]: unknown attribute %s", state->path, state->line, name);
        return -1;
    }
    if (begin) {
        if (attr->type != DICT_TYPE_TLV) {
            dict_seterror("dict_init: %s[%d]: attribute %s is not of type tlv", state->path,
                          state->line, name);
            return -1;
        }
        state->tlv_parent = attr;
        return 0;
    }
    if (attr != state->tlv_parent) {
        dict_seterror("dict_init: %s[%d]: END-TLV %s does not match any previous BEGIN-TLV",
                      state->path, state->line, name);
        return -1;
    }
    state->tlv_parent = NULL;
    return 0;
}

static int dispatch(ReadState *state, char **words, int count) {
    const char *keyword_text = words[0];
    char **args = words + 1;
    int arg_count = count - 1;
    for (const auto &entry : keyword_table) {
        if (dict_strcasecmp(keyword_text, entry.name) != 0)
            continue;
        switch (entry.keyword) {
        case KW_VALUE:
            return dict_parse_value(state->path, state->line, args, arg_count);
        case KW_ATTRIBUTE:
            return dict_parse_attribute(state->path, state->line, state->vendor, state->tlv_parent,
                                        args, arg_count);
        case KW_VALUE_ALIAS:
            return dict_parse_valuealias(state->path, state->line, args, arg_count);
        case KW_VENDOR:
            return dict_parse_vendor(state->path, state->line, args, arg_count);
        case KW_INCLUDE:
            if (include_depth >= DICT_MAX_INCLUDE_DEPTH) {
                dict_seterror("dict_init: %s[%d]: $INCLUDE nested deeper than %d files",
                              state->path, state->line, DICT_MAX_INCLUDE_DEPTH);
                return -1;
            }
            return dict_readfile(state->folder, args[0], state->path, state->line);
        case KW_BEGIN_VENDOR:
        case KW_END_VENDOR:
            return handle_vendor_block(entry.name, entry.keyword == KW_BEGIN_VENDOR, state, words,
                                       count);
        case KW_BEGIN_TLV:
        case KW_END_TLV:
            return handle_tlv_block(entry.name, entry.keyword == KW_BEGIN_TLV, state, words, count);
        }
    }
    dict_seterror("dict_init: %s[%d] invalid keyword \"%s\"", state->path, state->line,
                  keyword_text);
    return -1;
}

// A file read in large blocks and handed out in the pieces that fgets into
// the line buffer would give: up to and including a line feed, at most
// DICT_LINE_SIZE - 1 characters.
struct PieceReader {
    FILE *fp;
    char *block;
    size_t start; // the next piece begins here
    size_t end;   // the bytes read so far end here
    bool at_end;  // nothing more to read: end of file or a read error
    int error;    // errno of the read error, 0 without one
};

// Moves what is left to the front of the block and reads behind it.
static void refill(PieceReader *reader) {
    size_t kept = reader->end - reader->start;
    memmove(reader->block, reader->block + reader->start, kept);
    errno = 0;
    size_t got = fread(reader->block + kept, 1, DICT_READ_BLOCK - kept, reader->fp);
    reader->start = 0;
    reader->end = kept + got;
    reader->at_end = got == 0 || feof(reader->fp) || ferror(reader->fp);
    if (ferror(reader->fp) && !reader->error)
        reader->error = errno ? errno : EIO;
}

// Copies the next piece into line; false at the end of the file, and also
// where a read error cut the last piece short (fgets drops such a piece).
static bool read_piece(PieceReader *reader, char *line) {
    const size_t longest = DICT_LINE_SIZE - 1;
    while (reader->end - reader->start < longest && !reader->at_end)
        refill(reader);
    size_t left = reader->end - reader->start;
    if (left == 0)
        return false;
    const char *piece = reader->block + reader->start;
    size_t length = left < longest ? left : longest;
    const char *feed = (const char *)memchr(piece, '\n', length);
    if (feed)
        length = (size_t)(feed - piece) + 1;
    else if (length < longest && reader->error)
        return false;
    memcpy(line, piece, length);
    line[length] = '\0';
    reader->start += length;
    return true;
}

// A piece read and split ahead of its turn: its own line buffer and words.
struct SplitPiece {
    char line[DICT_LINE_SIZE];
    char *words[DICT_MAX_WORDS];
    int count; // 0 for a skipped line: a comment, blank or without words
};

// Skips, cuts and splits a piece as a line is read, and lets the look-ahead
// see it while the pieces before it wait for their turn.
static void split_piece(SplitPiece *piece, int vendor) {
    char *line = piece->line;
    piece->count = 0;
    if (line[0] == '#' || line[0] == '\n' || line[0] == '\r' || line[0] == '\0')
        return;
    char *comment = strchr(line, '#');
    if (comment)
        *comment = '\0';
    piece->count = dict_splitline(line, piece->words, DICT_MAX_WORDS);
    if (dict_ahead_wanted())
        dict_ahead_line(piece->words, piece->count, vendor);
}

static int read_lines(FILE *fp, ReadState *state) {
    // The piece processed next and DICT_AHEAD_LINES pieces after it.
    SplitPiece pieces[DICT_AHEAD_LINES + 1];
    const int size = DICT_AHEAD_LINES + 1;
    int next = 0, held = 0;
    bool more = true;
    PieceReader reader = {fp, read_blocks[include_depth - 1], 0, 0, false, 0};
    for (;;) {
        while (more && held < size) {
            SplitPiece *piece = &pieces[(next + held) % size];
            more = read_piece(&reader, piece->line);
            if (more) {
                split_piece(piece, state->vendor);
                held++;
            }
        }
        if (held == 0)
            break;
        SplitPiece *piece = &pieces[next];
        next = (next + 1) % size;
        held--;
        state->line++;
        if (dict_ahead_wanted())
            dict_ahead_step();
        if (piece->count == 0)
            continue;
        if (piece->count == 1) {
            dict_seterror("dict_init: %s[%d] invalid entry", state->path, state->line);
            return -1;
        }
        if (dispatch(state, piece->words, piece->count) < 0)
            return -1;
    }
    if (reader.error) {
        // A read that broke off must not pass for the end of the file.
        dict_seterror("dict_init: %s[%d]: Couldn't read dictionary \"%s\": %s", state->path,
                      state->line + 1, state->path, strerror(reader.error));
        return -1;
    }
    return 0;
}

int dict_readfile(const char *folder, const char *file, const char *including_file,
                  int including_line) {
    if (strlen(file) >= DICT_NAME_MAX + 1 || strlen(folder) >= DICT_NAME_MAX + 1) {
        dict_seterror("dict_init: filename name too long");
        return -1;
    }
    // Holds either the folder taken from a name with a backslash or the
    // joined path, never both.
    char buffer[DICT_PATH_SIZE];
    const char *path = file;
    const char *call_folder = folder;
    const char *backslash = strrchr(file, '\\');
    if (backslash) {
        size_t length = (size_t)(backslash - file);
        memcpy(buffer, file, length);
        buffer[length] = '\0';
        call_folder = buffer;
    } else if (folder[0] != '\0' && strcmp(folder, ".") != 0) {
        snprintf(buffer, sizeof buffer, "%s/%s", folder, file);
        path = buffer;
    }

    errno = 0;
    FILE *fp = fopen(path, "r");
    if (!fp) {
        const char *reason = strerror(errno);
        if (including_file)
            dict_seterror("dict_init: %s[%d]: Couldn't open dictionary \"%s\": %s", including_file,
                          including_line, path, reason);
        else
            dict_seterror("dict_init: Couldn't open dictionary \"%s\": %s", path, reason);
        return -1;
    }
    struct stat status;
    if (stat(path, &status) != 0 || (status.st_mode & S_IFMT) != S_IFREG) {
        fclose(fp);
        dict_seterror("dict_init: Dictionary \"%s\" is not a regular file", path);
        return -1;
    }
    filestamp_add(path, &status);

    ReadState state;
    state.path = path;
    state.folder = call_folder;
    state.line = 0;
    state.vendor = 0;
    state.tlv_parent = NULL;
    include_depth++;
    int result = read_lines(fp, &state);
    include_depth--;
    fclose(fp);
    return result;
}

static void free_pending_values(void) {
    while (pending_values) {
        PendingValue *next = pending_values->next;
        dict_free(pending_values);
        pending_values = next;
    }
}

// Attaches the values read before their attribute, newest first.
static int resolve_pending_values(void) {
    while (pending_values) {
        PendingValue *pending = pending_values;
        ValueRecord *value = pending->value;
        const AttributeRecord *attr =
            pending->attr_name_cut ? NULL : dict_findattr(pending->attr_name);
        if (!attr) {
            dict_seterror("dict_init: No ATTRIBUTE \"%s\" defined for VALUE \"%s\"",
                          pending->attr_name, value->name());
            return -1;
        }
        value->attr_code = attr->code;
        if (!dicttable_replace(value_name_index, value)) {
            dict_seterror("dict_addvalue: Duplicate value name %s for attribute %s", value->name(),
                          attr->name());
            return -1;
        }
        if (!dicttable_find(value_number_index, value))
            dicttable_replace(value_number_index, value);
        pending_values = pending->next;
        dict_free(pending);
    }
    return 0;
}

int dict_init(const char *folder, const char *file) {
    if (!folder)
        folder = "";
    if (!file)
        file = "";
    if (load_complete && filestamp_check(folder, file))
        return 0;
    dict_clear();
    load_complete = 0;
    filestamp_remember(folder, file);
    if (!dict_create_indexes())
        return -1;
    free_pending_values();
    dict_ahead_reset();
    include_depth = 0;
    if (dict_readfile(folder, file, NULL, 0) < 0)
        return -1;
    if (resolve_pending_values() < 0)
        return -1;
    load_complete = 1;
    return 0;
}
