/* quorin_translate: translates one SQL text with libquorin.
 *
 *   quorin_translate -s SOURCE -t TARGET [-c CONFDIR] [SQL]
 *
 * SOURCE and TARGET are dialect names (ORACLE, MYSQL, POSTGRESQL ...) or
 * codes. Without SQL the text is read from standard input. The translated SQL
 * goes to standard output, the state and message to standard error; the exit
 * code is 0 only when the state is "00000". Without -c the library finds its
 * configuration itself: the quorin_conf_dir environment variable,
 * ./config/quorin.conf, then the copy installed with the library. */
/* getopt, strdup and strcasecmp are POSIX. */
#define _POSIX_C_SOURCE 200809L
#include <ctype.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <unistd.h>

#include "quorin.h"

/* Dialect names by code (1 to 24). */
static const char* const kDialects[] = {
    "BREVANE_MYSQL",
    "BREVANE_ORACLE",
    "BREVANE_POSTGRESQL",
    "DM",
    "MYSQL",
    "TDSQL_MYSQL",
    "MYSQL_80",
    "OCEAN_BASE_MYSQL",
    "OCEAN_BASE_ORACLE",
    "OPENGAUSS",
    "ORACLE",
    "POSTGRESQL",
    "GOLDENDB_MYSQL",
    "GOLDENDB_ORACLE",
    "GAUSSDB_MYSQL",
    "GAUSSDB_ORACLE",
    "SQLSVR",
    "TDSQL_PG_ORACLE",
    "GAUSSDB500_ORACLE",
    "SQLITE",
    "BVMEMDB",
    "ORACLE_19C",
    "GAUSSDB_MYSQL_B",
    "TDSQL_PG",
};
#define DIALECT_COUNT ((int)(sizeof(kDialects) / sizeof(kDialects[0])))

static void usage(void) {
  fprintf(stderr, "usage: quorin_translate -s SOURCE -t TARGET [-c CONFDIR] [SQL]\n");
  exit(2);
}

/* The code of a dialect name (any letter case) or number; 0 if unknown. */
static int dialect_code(const char* s) {
  char* end = NULL;
  long n = strtol(s, &end, 10);
  if (*s != '\0' && *end == '\0') return n >= 1 && n <= DIALECT_COUNT ? (int)n : 0;
  for (int i = 0; i < DIALECT_COUNT; ++i) {
    if (strcasecmp(s, kDialects[i]) == 0) return i + 1;
  }
  return 0;
}

static char* read_all(FILE* in) {
  size_t cap = 4096, len = 0;
  char* buf = malloc(cap);
  if (buf == NULL) return NULL;
  for (;;) {
    if (len + 1 >= cap) {
      char* bigger = realloc(buf, cap *= 2);
      if (bigger == NULL) {
        free(buf);
        return NULL;
      }
      buf = bigger;
    }
    size_t n = fread(buf + len, 1, cap - len - 1, in);
    len += n;
    if (n == 0) break;
  }
  buf[len] = '\0';
  return buf;
}

/* Appends the query-escaped form of s to out (sized by the caller). */
static size_t escape(char* out, const char* s) {
  static const char hex[] = "0123456789ABCDEF";
  size_t n = 0;
  for (const unsigned char* p = (const unsigned char*)s; *p; ++p) {
    if (isalnum(*p) || *p == '-' || *p == '_' || *p == '.' || *p == '~') {
      out[n++] = (char)*p;
    } else if (*p == ' ') {
      out[n++] = '+';
    } else {
      out[n++] = '%';
      out[n++] = hex[*p >> 4];
      out[n++] = hex[*p & 15];
    }
  }
  return n;
}

static int hexval(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/* Reads a field of the text answer: a length of width digits, then that many
 * escaped bytes, unescaped into a new allocation. */
static char* answer_field(const char** at, const char* end, int width, int escaped) {
  if (end - *at < width) return NULL;
  char digits[16];
  memcpy(digits, *at, (size_t)width);
  digits[width] = '\0';
  long n = strtol(digits, NULL, 10);
  *at += width;
  if (n < 0 || n > end - *at) return NULL;
  char* out = malloc((size_t)n + 1);
  if (out == NULL) return NULL;
  size_t len = 0;
  for (long i = 0; i < n; ++i) {
    char c = (*at)[i];
    if (escaped && c == '+') {
      out[len++] = ' ';
    } else if (escaped && c == '%' && i + 2 < n && hexval((*at)[i + 1]) >= 0 &&
               hexval((*at)[i + 2]) >= 0) {
      out[len++] = (char)(hexval((*at)[i + 1]) << 4 | hexval((*at)[i + 2]));
      i += 2;
    } else {
      out[len++] = c;
    }
  }
  out[len] = '\0';
  *at += n;
  return out;
}

int main(int argc, char** argv) {
  const char* source = NULL;
  const char* target = NULL;
  const char* confDir = NULL;
  int opt;
  while ((opt = getopt(argc, argv, "s:t:c:h")) != -1) {
    switch (opt) {
      case 's':
        source = optarg;
        break;
      case 't':
        target = optarg;
        break;
      case 'c':
        confDir = optarg;
        break;
      default:
        usage();
    }
  }
  if (source == NULL || target == NULL || argc - optind > 1) usage();
  int sourceCode = dialect_code(source), targetCode = dialect_code(target);
  if (sourceCode == 0 || targetCode == 0) {
    fprintf(stderr, "unknown dialect: %s\n", sourceCode == 0 ? source : target);
    return 2;
  }

  char* sql = optind < argc ? strdup(argv[optind]) : read_all(stdin);
  if (sql == NULL) {
    fprintf(stderr, "cannot read the SQL text: %s\n", strerror(errno));
    return 1;
  }

  char* options = NULL;
  if (confDir != NULL) {
    size_t optLen = strlen("quorin_conf_dir=") + strlen(confDir) + 1;
    options = malloc(optLen);
    if (options == NULL) return 1;
    snprintf(options, optLen, "quorin_conf_dir=%s", confDir);
  }
  char* initError = QuorinInit(options);
  free(options);
  if (initError == NULL || initError[0] != '\0') {
    fprintf(stderr, "start-up failed: %s\n", initError ? initError : "out of memory");
    QuorinFree(initError);
    free(sql);
    return 1;
  }
  QuorinFree(initError);

  /* Text request: source and target code (2 digits each), mode 0, the
   * escaped SQL with its 8-digit length, an empty business SQL. */
  size_t sqlLen = strlen(sql);
  char* req = malloc(3 * sqlLen + 32);
  if (req == NULL) return 1;
  char* escapedSql = malloc(3 * sqlLen + 1);
  if (escapedSql == NULL) return 1;
  size_t escapedLen = escape(escapedSql, sql);
  if (escapedLen > 99999999) {
    fprintf(stderr, "SQL text too long\n");
    return 1;
  }
  int n = sprintf(req, "%2d%2d0%8zu", sourceCode, targetCode, escapedLen);
  memcpy(req + n, escapedSql, escapedLen);
  sprintf(req + n + escapedLen, "%8d", 0);
  free(escapedSql);

  char* answer = QuorinTransformPro(req);
  free(req);
  free(sql);
  if (answer == NULL) {
    fprintf(stderr, "no answer (out of memory)\n");
    return 1;
  }
  const char* at = answer;
  const char* end = answer + strlen(answer);
  char* state = answer_field(&at, end, 2, 0);
  char* targetSql = answer_field(&at, end, 8, 1);
  char* message = answer_field(&at, end, 8, 1);
  int ok = state != NULL && strcmp(state, "00000") == 0;
  if (targetSql != NULL && targetSql[0] != '\0') printf("%s\n", targetSql);
  fprintf(stderr, "state: %s\nmessage: %s\n", state ? state : "?", message ? message : "?");
  free(state);
  free(targetSql);
  free(message);
  QuorinFree(answer);
  return ok ? 0 : 1;
}
