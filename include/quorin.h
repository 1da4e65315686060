/* Quorin: SQL dialect translator, C interface.
 *
 * Every text the library returns is allocated with malloc and released by the
 * host with QuorinFree (or its twin FreePointer). Texts cross the interface as
 * NUL-terminated UTF-8; a NULL text argument counts as the empty text. No
 * function keeps a pointer to host memory, and none writes into it except the
 * caller buffer of QuorinTransformSQL, TransformSQL and TransferSQL.
 *
 * Start-up runs once per process: explicitly with QuorinInit, or implicitly
 * on the first call of any function below that needs it. When start-up has
 * failed, those functions do no work: encoded and JSON answers carry state
 * "BVQ00007", QuorinTransform and QuorinGetTableName return the failure text,
 * QuorinTransformSQL answers -1, QuorinCreateSession the failure handle.
 * Without quorin_conf_dir (option or environment variable) the configuration
 * is <working directory>/config/quorin.conf or, when that file does not
 * exist, the quorin.conf installed with the library (<prefix>/share/quorin).
 *
 * Threads: every function may be called from any number of threads at once,
 * one session from several threads included; setting changes apply to the
 * requests that start after them. The library starts background threads of
 * its own only for the features that name them (metadata refresh, the
 * diagnostics service) and writes its log under <working directory>/log/.
 *
 * Ownership: the library never frees or keeps host memory; the host frees
 * every char* and void* the library returns, once, with QuorinFree.
 *
 * The text request and answer formats (the fields of the encodedParam
 * functions), the state codes, the settings and the metadata file format are
 * described in the project's README. */
#ifndef QUORIN_H
#define QUORIN_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define QUORIN_API __attribute__((visibility("default")))
#else
#define QUORIN_API
#endif

/* The failure value of QuorinCreateSession. */
#define QUORIN_INVALID_SESSION UINT64_MAX

/* The version text: four lines (number, release label, revision, build time). Works before
 * start-up. */
QUORIN_API char* QuorinVersion(void);

/* Starts the library with an option string "key=value;..." (quorin_conf_dir
 * names the configuration directory). Returns "" on success, else the failure
 * text; a second call returns the first call's result. */
QUORIN_API char* QuorinInit(const char* options);

/* Releases a text or buffer returned by the library; NULL is ignored. */
QUORIN_API void QuorinFree(void* p);
QUORIN_API void FreePointer(void* p);

/* Stores a process-wide restore-format number; nothing reads it. */
QUORIN_API void QuorinSetRestoreFormat(int64_t n);
QUORIN_API void SetRestoreFormat(int64_t n);

/* Applies a JSON object of settings to the global configuration; failures go to the log only. */
QUORIN_API void QuorinSetGlobalStaticParameter(const char* globalStaticParameterJson);
QUORIN_API void SetGlobalStaticParameter(const char* globalStaticParameterJson);

/* Translates csql between two dialects given by name; returns the target SQL only: "" when the
 * translation fails, the failure text when start-up failed. */
QUORIN_API char* QuorinTransform(const char* csql, const char* sourceDialect,
                                 const char* targetDialect);
QUORIN_API char* Transform(const char* csql, const char* sourceDialect, const char* targetDialect);

/* Setting overrides on the global configuration (failures go to the log only). */
QUORIN_API void QuorinSetParamInt(const char* paramName, int paramValue);
QUORIN_API void SetParamInt(const char* paramName, int paramValue);
QUORIN_API void QuorinSetParamStr(const char* paramName, const char* paramValue);
QUORIN_API void SetParamStr(const char* paramName, const char* paramValue);
QUORIN_API void QuorinSetParamBool(const char* paramName, uint8_t paramValue);
QUORIN_API void SetParamBool(const char* paramName, uint8_t paramValue);
/* A setting override on one session's configuration (0: the global one). */
QUORIN_API void QuorinSetSessionParamStr(const char* paramName, const char* paramValue,
                                         uint64_t dbTxHandler);

/* Text request in, text answer out. */
QUORIN_API char* QuorinTransformPro(const char* encodedParam);
QUORIN_API char* TransformPro(const char* encodedParam);

/* Binary request in, binary answer out; the answer's length is its second
 * 32-bit word. The request's second word must hold its true length. */
QUORIN_API void* QuorinTransformInternel(const void* encodedParam);

/* Translates sourceSqlStr between two dialect codes into the caller's buffer
 * of targetSqlMemoryLen bytes. Returns 0 when the translation (with its NUL)
 * was copied, the size needed when the buffer is too small (nothing is
 * written), -1 for an unknown dialect code or a failed translation.
 * extendParam is only logged. */
QUORIN_API int QuorinTransformSQL(int sourceDbTypeCode, int targetDbTypeCode,
                                  const char* sourceSqlStr, char* targetSqlStr,
                                  int targetSqlMemoryLen, const char* extendParam);
QUORIN_API int TransformSQL(int sourceDbTypeCode, int targetDbTypeCode, const char* sourceSqlStr,
                            char* targetSqlStr, int targetSqlMemoryLen, const char* extendParam);

/* This library has no garbage-collected memory manager: these accept and
 * store the value and do nothing else. They need no start-up. */
QUORIN_API void QuorinSetGoGc(int64_t n);
QUORIN_API void SetGoGc(int64_t n);
QUORIN_API void QuorinSetGoMemLimit(int64_t n);
QUORIN_API void SetGoMemLimit(int64_t n);

/* Sessions: a new session's handle (QUORIN_INVALID_SESSION on failure), its release. */
QUORIN_API uint64_t QuorinCreateSession(void);
QUORIN_API void QuorinFreeSession(uint64_t sessionId);

/* A setting's value as text, read through a session handle (an unknown
 * handle reads the global configuration); "" for an unknown key. */
QUORIN_API char* QuorinParamStr(const char* name, uint64_t sessionId);

/* Metadata input. Both answer a JSON record
 * {"targetSql","state","message",...}: state "00000" on success, "BVQ00005"
 * with the input (its password masked) in the message on failure.
 * QuorinInitTableMetas takes a JSON array of table records whose
 * "ignoreColumns" are left out of generated WHERE conditions.
 * QuorinInitTableColumnMetas takes a JSON connection record ("user",
 * "password", "host", "port" as text, "dbname", "targetDialect", "schemas",
 * "metaDataFilePath") and loads the column metadata of each schema from the
 * metadata cache file or the target's catalogue before it answers; with
 * quorin.table.metadata.schedule.switch on it then refreshes periodically in
 * the background. A schema in which no table is found fails the load. */
QUORIN_API char* QuorinInitTableMetas(const char* jsonParameter);
QUORIN_API char* InitTableMetas(const char* jsonParameter);
QUORIN_API char* QuorinInitTableColumnMetas(const char* jsonParameter);
QUORIN_API char* InitTableColumnMetas(const char* jsonParameter);

/* ---- Analyses of one statement --------------------------------------------- */

/* Text request in, text answer out: SqlType is SELECT, INSERT, UPDATE, DELETE or empty. */
QUORIN_API char* QuorinIdentifySQLType(const char* encodedParam);
/* Text request in: the distinct table names joined by ",", or the unsupported-pair text. */
QUORIN_API char* QuorinGetTableName(const char* encodedParam);
QUORIN_API char* GetTableName(const char* encodedParam);
/* Text request in: {"bitAnd":n,"state":"...","message":"..."} for an Oracle statement. */
QUORIN_API char* QuorinCheckCompatibleScanSql(const char* encodedParam);
QUORIN_API char* CheckCompatibleScanSql(const char* encodedParam);
/* Text request in (one DML statement), text answer out with its Before and After image SELECTs. */
QUORIN_API char* QuorinGetDqlByDml(const char* encodedParam);
QUORIN_API char* GetDqlByDml(const char* encodedParam);
/* "00000" when version is NULL, empty or the library's iteration, else the mismatch text. */
QUORIN_API char* QuorinCheckIterationVersion(const char* version);
QUORIN_API char* CheckIterationVersion(const char* version);

/* Vesk analysis of an Oracle DML statement and its unique-key columns ("a,b"):
 * {"state","message","tableName","scene","whereCondition"}. */
QUORIN_API char* QuorinVeskParse(const char* sql, const char* uniqueKey);
QUORIN_API char* VeskParse(const char* sql, const char* uniqueKey);

/* A one-table INSERT, UPDATE, DELETE or SELECT taken apart: one line
 * "parseStatus: ..., whereClause: [...]"; a refusal (parseStatus -1) prints
 * "err: <reason>" on standard output. The Info form adds multiTable,
 * insertKV, whereCondition and whereBindParamPos. */
QUORIN_API char* QuorinParseSimpleStatement(const char* sourceSql);
QUORIN_API char* QuorinParseSimpleStatementInfo(const char* sourceSql);

/* A list of texts passed by value: the first element, the count, the capacity (not read). */
typedef struct QuorinStringList {
  char** data;
  int64_t len;
  int64_t cap;
} QuorinStringList;
/* Registers a set of function names; returns its handle (1, 2, ... never reused), 0 for none. */
QUORIN_API int32_t QuorinCreateUserDefinedFunctionNameSetMap(QuorinStringList c);
QUORIN_API int32_t CreateUserDefinedFunctionNameSetMap(QuorinStringList c);

/* ---- C-side translation cache ---------------------------------------------
 *
 * TransferSQL has the arguments and return codes of TransformSQL and answers
 * repeated statements from an in-process cache. Only successful translations
 * are cached; a setting change (override or reload) makes earlier entries
 * unreachable. Tuned once, at the first call, by the environment variables
 * quorin_cache_enable ("false" turns the cache off), quorin_cache_buckets,
 * quorin_cache_max_size_bytes_per_partition, quorin_cache_lru_move_threshold
 * and quorin_cache_partition_count. A block or line comment holding
 * "skiptransform" within the first 32 bytes passes the statement through
 * untranslated; "noskiptransform" there translates it even while
 * front_quorin_guc_quorin_skip is set. */
QUORIN_API int TransferSQL(int sourceDbTypeCode, int targetDbTypeCode, const char* sourceSqlStr,
                           char* targetSqlStr, int targetSqlStrLen, const char* jsonParameter);

typedef enum QuorinGucQuorinLogLevelType {
  QUORIN_LOG_LEVEL_ERROR = 0,
  QUORIN_LOG_LEVEL_WARN = 1,
  QUORIN_LOG_LEVEL_INFO = 2,
  QUORIN_LOG_LEVEL_DEBUG = 3
} QuorinGucQuorinLogLevelType;

/* Front-end flags: when the skip flag is true, TransferSQL passes statements
 * through; the log flags are kept for the front end and not read here. */
QUORIN_API extern volatile bool front_quorin_guc_quorin_skip;
QUORIN_API extern volatile bool front_quorin_guc_quorin_log_enable;
QUORIN_API extern volatile QuorinGucQuorinLogLevelType front_quorin_guc_quorin_log_level;

/* Sets a front-end flag: "quorin.skip" ("1" on, else off), "quorin.log.enable"
 * ("0" off, else on), "quorin.log.level" ("debug", "info", "warn", "error";
 * anything else changes nothing). Other keys are ignored. */
QUORIN_API void frontQuorinSetConfig(const char* key, const char* value);

#ifdef __cplusplus
}
#endif

#endif /* QUORIN_H */
