/*  Matcher_TQ - the matching rules of the matcher.

    The matcher asserts two descriptions as facts, one node per fact:
        snippet(NodeID, ParentNodeID, Type, Attribute, Value, Frequency, Modifier)   model role
        minesnip(NodeID, ParentNodeID, Type, Attribute, Value, Frequency, Modifier)  instance role
    Type is model/mine for the trunk, or multiple, referring, number, string. Attribute and
    Value are lower case; in the attribute "," is written ";;;" (number facts keep ",").
    The instance trunk's Modifier tells whether silence implies absence (never) or not
    (possible).

    What the program learns from the matcher when the engine starts:
        tq_att(Attribute, ValueDomain, Type)      tbl_AttList, lower case
        tq_val(Domain, Value, ParentValue)        the value tables; '' above the top values
        tq_score_setting(ScoreType, Frequency, Score)   tbl_PrologScores
    and then calls tq_learned/0 so the derived tables are rebuilt.

    Raw scores: penalties minus rewards, lower is better. A description matched against an
    identical one scores minus the sum of the perfect parts of its nodes, which is what the
    matcher computes as the perfect score through matchInfoUpdateForCurrentNode/12 and
    recalculateScores/7.
*/

:- dynamic snippet/7, minesnip/7.
:- dynamic tq_att/3, tq_val/3, tq_score_setting/3.
:- dynamic tq_att_domain/2, tq_att_kind_of/2, tq_att_related/3, tq_vparent/3, tq_prepared/0.

tq_progress :-
    (   current_predicate(vb_msgHomoProgress/1)
    ->  ignore(vb_msgHomoProgress(1))
    ;   true
    ).

:- tq_progress.

/* ---------------------------------------------------------------------------------
   Messages to the matcher's progress lists
   --------------------------------------------------------------------------------- */

tq_msg_level(L) :-
    (   current_predicate(vb_msglevel/1)
    ->  ignore(vb_msglevel(L))
    ;   true
    ).

tq_line(Parts) :-
    (   current_predicate(vb_msgRlist/1)
    ->  atomic_list_concat(Parts, Line),
        ignore(vb_msgRlist(Line))
    ;   true
    ).

tq_msg(Format, Args) :-
    (   current_predicate(vb_msgRlist/1)
    ->  format(atom(Line), Format, Args),
        ignore(vb_msgRlist(Line))
    ;   true
    ).

/* ---------------------------------------------------------------------------------
   Default score settings. The shipped rows of tbl_PrologScores hold the same values
   (rules/default_scores.csv); rows the matcher sends take their place.
   default_score(ScoreType, Frequency, Score)
   --------------------------------------------------------------------------------- */

default_score('SingleMatched', always, 10).
default_score('SingleMatched', usually, 8).
default_score('SingleMatched', sometimes, 4).
default_score('SingleMatched', rarely, 3).
default_score('SingleMatched', never, 3).
default_score('SingleMatchedPossible', sometimes, 2).
default_score('NotPresentInIns', always, 10).
default_score('NotPresentInIns', usually, 6).
default_score('NotPresentInIns', sometimes, 1).
default_score(extra_model_value, always, 4).
default_score(extra_model_value, usually, 2).
default_score(inmodel, rarely, 4).
default_score(inmodel, never, 10).
default_score(mustHave, any, 30).
default_score(mustExclude, any, 30).
default_score(extra_instance_value, always, 1).
default_score('ReducedRewardPercent', any, 50).
default_score('NumericTolerancePercent', any, 10).

% The kind of each score: penalties and rewards are asked for by name.
score_kind('SingleMatched', reward).
score_kind('SingleMatchedPossible', reward).
score_kind('NotPresentInIns', penalty).
score_kind(extra_model_value, penalty).
score_kind(inmodel, penalty).
score_kind(mustHave, penalty).
score_kind(mustExclude, penalty).
score_kind(extra_instance_value, penalty).
score_kind('ReducedRewardPercent', factor).
score_kind('NumericTolerancePercent', factor).

%!  score(+ScoreType, +Frequency, -Value) is det.
%   The value in force for a frequency word; 0 when no row gives one.
score(Type, Freq, Value) :-
    freq_canon(Freq, F),
    (   tq_score_setting(Type, F, V0), number(V0)
    ->  Value = V0
    ;   default_score(Type, F, V0)
    ->  Value = V0
    ;   Value = 0
    ).

factor(Type, Factor) :-
    score(Type, any, P),
    Factor is P / 100.

/* ---------------------------------------------------------------------------------
   Frequency words
   --------------------------------------------------------------------------------- */

%!  freq_canon(+Word, -Canonical)
%   present/must have count as always, absent/must exclude as never; words that are no
%   frequency count as sometimes.
freq_canon(F, C) :- freq_canon_(F, C0), !, C = C0.
freq_canon(_, sometimes).

freq_canon_(always, always).
freq_canon_(usually, usually).
freq_canon_(sometimes, sometimes).
freq_canon_(rarely, rarely).
freq_canon_(never, never).
freq_canon_(present, always).
freq_canon_(absent, never).
freq_canon_('must have', always).
freq_canon_('must exclude', never).
freq_canon_(any, any).

%!  freq_class(+Word, -Class) is det.
%   pos (expected), neg (not expected) or neutral.
freq_class(F, Class) :-
    freq_canon(F, C),
    (   memberchk(C, [always, usually]) -> Class = pos
    ;   memberchk(C, [rarely, never]) -> Class = neg
    ;   Class = neutral
    ).

%!  reward_for(+ModelFreq, +Silence, -Reward)
%   The reward of a model node matched as its frequency expects. A 'sometimes' value
%   matched while silence does not imply absence earns the 'possible' reward.
reward_for(F, S, R) :-
    freq_canon(F, C),
    (   C == sometimes, S \== never
    ->  score('SingleMatchedPossible', sometimes, R)
    ;   score('SingleMatched', C, R)
    ).

/* ---------------------------------------------------------------------------------
   The ontology
   --------------------------------------------------------------------------------- */

%!  att_key(+Attribute, -Key)
%   Attributes arrive with "," written ";;;"; the ontology keeps the ",".
att_key(A, K) :-
    (   atom(A), sub_atom(A, _, _, _, ';;;')
    ->  atomic_list_concat(Parts, ';;;', A),
        atomic_list_concat(Parts, ',', K)
    ;   K = A
    ).

%!  tq_learned
%   Rebuilds the tables derived from the ontology: resolved value domains, the kind-of
%   relation between attributes, and related attribute pairs.
tq_learned :-
    retractall(tq_att_domain(_, _)),
    retractall(tq_att_kind_of(_, _)),
    retractall(tq_att_related(_, _, _)),
    retractall(tq_vparent(_, _, _)),
    retractall(tq_prepared),
    forall(( tq_val(D, V, P), P \== '' ), assertz(tq_vparent(V, D, P))),
    forall(tq_att(A, _, _),
           ( resolve_domain(A, D) -> assertz(tq_att_domain(A, D)) ; true )),
    forall(( tq_att(A, VD, _), VD \== A, tq_att(VD, _, _) ),
           assertz(tq_att_kind_of(A, VD))),
    forall(( tq_att(A, _, _), att_below(B, A, 0) ),
           ( assertz(tq_att_related(A, B, ca)),    % B is a kind of A
             assertz(tq_att_related(B, A, ma)) )),
    assertz(tq_prepared).

prepared :-
    (   tq_prepared -> true ; tq_learned ).

resolve_domain(A, D) :- resolve_domain(A, D, 0).
resolve_domain(A, D, N) :-
    N < 32,
    tq_att(A, VD, _), !,
    (   VD \== A, tq_att(VD, _, _)
    ->  N1 is N + 1,
        resolve_domain(VD, D, N1)
    ;   D = VD
    ).

% att_below(?X, +Y, +Depth): X is a kind of Y through a chain of value domains.
att_below(X, Y, N) :-
    N < 32,
    tq_att_kind_of_(X0, Y),
    (   X = X0
    ;   N1 is N + 1,
        att_below(X, X0, N1)
    ).

tq_att_kind_of_(X, Y) :- tq_att(X, Y, _), X \== Y, tq_att(Y, _, _).

att_domain(K, D) :- tq_att_domain(K, D0), !, D = D0.

%!  value_below(?Domain, +X, +Y) is semidet.
%   Value X lies below value Y in a value hierarchy (of Domain when known).
value_below(D, X, Y) :- value_below(D, X, Y, 0).
value_below(D, X, Y, N) :-
    N < 64,
    tq_vparent(X, D, P),
    (   P == Y -> true
    ;   N1 is N + 1,
        value_below(D, P, Y, N1)
    ), !.

%!  value_relation(+Key, +ModelValue, +InstanceValue, -Relation)
%   eq, sub (the instance value is a kind of the model value), sup (the model value is
%   a kind of the instance value) or none.
value_relation(_, V, V, eq) :- !.
value_relation(K, MV, IV, R) :-
    (   tq_att_domain(K, D0) -> D = D0 ; true ),
    (   value_below(D, IV, MV) -> R = sub
    ;   value_below(D, MV, IV) -> R = sup
    ;   R = none
    ).

%!  attribute_relation(+ModelKey, +InstanceKey, -Relation)
%   same, ca (the instance's attribute is a kind of the model's) or ma (the other way).
attribute_relation(K, K, same) :- !.
attribute_relation(MK, IK, R) :- tq_att_related(MK, IK, R), !.

ignoreAttribute(A) :-
    att_key(A, K),
    prepared,
    key_ignored(K).

%   Referring attributes: by their domain, or by the referring nodes of the descriptions
%   in the engine when the ontology does not list them.
pairupAttribute(A) :-
    att_key(A, K),
    (   prepared, att_domain(K, D), D == existingentities
    ->  true
    ;   referring_fact_attribute(K)
    ).

referring_fact_attribute(K) :-
    (   current_predicate(snippet/7), snippet(_, _, referring, A, _, _, _), att_key(A, K)
    ->  true
    ;   current_predicate(minesnip/7), minesnip(_, _, referring, A, _, _, _), att_key(A, K)
    ->  true
    ).

reifiedAttribute(A) :-
    att_key(A, K),
    tq_att(K, _, T), T == r, !.

special_attribute(K) :-
    (   ignoreAttribute(K) -> true
    ;   pairupAttribute(K) -> true
    ;   reifiedAttribute(K)
    ).

%   The same tests on attribute keys, as the match uses them.
key_ignored(K) :-
    (   memberchk(K, [instance, depositclass]) -> true
    ;   tq_att_domain(K, freetext)
    ).

key_special(K) :-
    (   key_ignored(K) -> true
    ;   tq_att_domain(K, existingentities) -> true
    ;   referring_fact_attribute(K) -> true
    ;   tq_att(K, _, r)
    ).

:- tq_progress.

/* ---------------------------------------------------------------------------------
   Score queries of the matcher
   --------------------------------------------------------------------------------- */

%!  matchInfoUpdateForCurrentNode(+Att, +Dir, +Freq, _, -P, _, -R, +Type, _, _, _, +Other)
%   Dir 1: R is the node's part of the perfect score (the reward of its exact match).
%   Dir -1: R is its part of the worst score (the heaviest penalty it can draw).
matchInfoUpdateForCurrentNode(A, Dir, F, _, 0, _, R, _, _, _, _, other(S, _)) :-
    att_key(A, K),
    (   ( ignoreAttribute(K) ; pairupAttribute(K) )
    ->  R = 0
    ;   Dir =:= 1
    ->  reward_for(F, S, R)
    ;   worst_part(F, R)
    ).

worst_part(F, P) :-
    freq_class(F, Class),
    (   F == 'must have' -> score(mustHave, any, P)
    ;   F == 'must exclude' -> score(mustExclude, any, P)
    ;   Class == pos -> score('NotPresentInIns', F, P)
    ;   Class == neg -> score(inmodel, F, P)
    ;   score('NotPresentInIns', sometimes, P)
    ).

%!  recalculateScores(+ModelFreq, +InsFreq, +ChildSum, -Score, _, _, +Other)
%   The children of a node count in full, whatever the node's frequency.
recalculateScores(_, _, N, R, _, _, _) :-
    R is N.

%   penalty(Name, Value) and reward(Name, Value): Name is ScoreType(Freq) or
%   FreqScoreType(_), as in penalty(alwaysNotPresentInIns(_), A).
penalty(T, A) :- named_score(T, penalty, A).
reward(T, A) :- named_score(T, reward, A).

named_score(T, Kind, A) :-
    compound(T),
    compound_name_arguments(T, Name, Args),
    (   Args = [F], atom(F), score_kind(Name, Kind)
    ->  score(Name, F, A)
    ;   score_kind(Type, Kind),
        atom_concat(F, Type, Name),
        F \== ''
    ->  score(Type, F, A)
    ).

%!  ancestorTrace(+X, +Y, +Acc, -Chain)
%   Chain is [X, ..., Y]: Y reached from X down a value hierarchy (or the kind-of chain
%   of attributes). Fails when Y is not below X.
ancestorTrace(X, Y, Acc, Chain) :-
    trace_up(X, Y, Acc, Chain, 0), !.

trace_up(X, X, Acc, [X|Acc], _) :- !.
trace_up(X, Y, Acc, Chain, N) :-
    N < 64,
    N1 is N + 1,
    (   tq_val(_, Y, P), P \== ''
    ;   tq_att_kind_of_(Y, P)
    ),
    trace_up(X, P, [Y|Acc], Chain, N1).

:- tq_progress.

/* ---------------------------------------------------------------------------------
   The match goal
   --------------------------------------------------------------------------------- */

%!  match(_, _, -Score, -Penalties, -Rewards, -Comments)
%   Compares the description in the instance role (minesnip/7) with the one in the model
%   role (snippet/7).
match(_, _, Score, Penalties, Rewards, Comments) :-
    once(match_(Score, Penalties, Rewards, Comments)).

match_(Score, Penalties, Rewards, Comments) :-
    ensure_facts,
    prepared,
    model_root(MRoot),
    instance_root(IRoot, Silence),
    factor('ReducedRewardPercent', Reduced),
    factor('NumericTolerancePercent', Tolerance),
    Ctx = ctx(Silence, Reduced, Tolerance),
    tq_msg_level(0),
    tq_msg('Silence implies ~w.', [Silence]),
    match_level(MRoot, IRoot, 1, Ctx, s(0, 0), s(Penalties0, Rewards0), Comments, []),
    Penalties is Penalties0,
    Rewards is Rewards0,
    Score is Penalties - Rewards,
    tq_msg_level(0),
    tq_msg('Raw score ~w (penalties ~w, rewards ~w).', [Score, Penalties, Rewards]).

ensure_facts :-
    ( current_predicate(snippet/7) -> true ; dynamic(snippet/7) ),
    ( current_predicate(minesnip/7) -> true ; dynamic(minesnip/7) ).

model_root(R) :-
    (   snippet(R0, 0, model, _, _, _, _) -> R = R0
    ;   snippet(R0, 0, _, _, _, _, _) -> R = R0
    ;   R = 0
    ).

instance_root(R, Silence) :-
    (   minesnip(R0, 0, mine, _, _, _, M) -> R = R0, silence(M, Silence)
    ;   minesnip(R0, 0, _, _, _, _, M) -> R = R0, silence(M, Silence)
    ;   R = 0, Silence = possible
    ).

silence(never, never) :- !.
silence(_, possible).

% A node: n(Id, Type, Key, Value, Freq); a number node's value is num(Number, Modifier).
model_children(P, Ns) :-
    findall(n(Id, T, K, V1, F),
            ( snippet(Id, P, T, A, V, F, M), Id \== P, att_key(A, K), node_value(T, V, M, V1) ),
            Ns).
instance_children(P, Ns) :-
    findall(n(Id, T, K, V1, F),
            ( minesnip(Id, P, T, A, V, F, M), Id \== P, att_key(A, K), node_value(T, V, M, V1) ),
            Ns).

node_value(number, V, M, num(V, M)) :- !.
node_value(_, V, _, V).

%!  match_level(+MParent, +IParent, +Depth, +Ctx, +S0, -S, -Comments, ?Tail)
%   Pairs the children of two paired nodes, scores the pairs and goes down into them.
match_level(MP, IP, Depth, Ctx, S0, S, C0, C) :-
    model_children(MP, Ms),
    instance_children(IP, Is),
    (   Ms == [], Is == []
    ->  S = S0, C = C0
    ;   match_nodes(Ms, Is, Depth, Ctx, S0, S, C0, C)
    ).

match_nodes(Ms, Is, Depth, Ctx, S0, S, C0, C) :-
    candidates(Ms, Is, Ctx, Cands),
    keysort(Cands, Sorted),
    empty_assoc(Empty),
    choose(Sorted, Empty, Empty, Pairs, Passed),
    list_to_assoc_pairs(Pairs, UsedM, UsedI),
    passed_index(Passed, PassedByM, PassedByI),
    duplicates(Ms, Dups),
    score_pairs(Pairs, Depth, Ctx, Dups, S0, S1, C0, C1),
    unmatched_model(Ms, UsedM, PassedByM, Depth, Ctx, S1, S2, C1, C2),
    extra_instance(Is, UsedI, PassedByI, Ctx, S2, S, C2, C).

% candidates: Rank-p(M, I, Type, Kind) for every model and instance child whose
% attributes are related and whose values are related. Plain string values are found
% through an index of the instance values and their ancestors, so unrelated values are
% never compared.
candidates(_, [], _, []) :- !.
candidates(Ms, Is, Ctx, Cands) :-
    group_by_key(Is, Groups),
    split_plain(Is, Plain, Others),
    group_by_key(Others, OtherGroups),
    value_index(Plain, VIdx),
    findall(Rank-p(M, I, Type, Kind),
            ( member(M, Ms),
              M = n(MId, MT, MK, MV, _),
              ( key_ignored(MK) -> Ignored = true ; Ignored = false ),
              (   MT == string, Ignored == false, \+ wildcard(MV)
              ->  plain_candidate(M, VIdx, OtherGroups, Ctx, I, Type, Kind, Rank0)
              ;   related_group(MK, Groups, AR, Group),
                  member(I, Group),
                  pair_type(M, I, AR, Ignored, Ctx, Type, Kind, Rank0)
              ),
              I = n(IId, _, _, _, _),
              Rank = Rank0-MId-IId ),
            Cands).

plain_node(n(_, string, _, V, _)) :- \+ wildcard(V).

split_plain([], [], []).
split_plain([I|Is], Plain, Others) :-
    (   plain_node(I)
    ->  Plain = [I|Plain1], split_plain(Is, Plain1, Others)
    ;   Others = [I|Others1], split_plain(Is, Plain, Others1)
    ).

% (Key-Value) -> [I-eq | I-below]: each plain instance node under its own value and under
% every ancestor of it.
value_index(Plain, Index) :-
    findall((K-A)-(I-Rel),
            ( member(I, Plain),
              I = n(_, _, K, V, _),
              (   A = V, Rel = eq
              ;   value_ancestor(K, V, A), Rel = below
              ) ),
            Entries),
    keysort(Entries, Sorted),
    group_pairs_by_key(Sorted, Grouped),
    list_to_assoc(Grouped, Index).

value_ancestor(K, V, A) :-
    (   tq_att_domain(K, D0) -> D = D0 ; true ),
    once(ancestor_chain(D, V, 0, Chain)),
    member(A, Chain).

ancestor_chain(D, V, N, [P|Ps]) :-
    N < 64,
    tq_vparent(V, D, P), !,
    N1 is N + 1,
    ancestor_chain(D, P, N1, Ps).
ancestor_chain(_, _, _, []).

plain_candidate(M, VIdx, OtherGroups, Ctx, I, Type, Kind, Rank) :-
    M = n(_, _, MK, MV, MF),
    related_key(MK, IK, AR),
    (   get_assoc(IK-MV, VIdx, Found),
        member(I-Rel, Found),
        ( Rel == eq -> VR = eq ; VR = sub )
    ;   AR == same,
        value_ancestor(MK, MV, A),
        get_assoc(IK-A, VIdx, Found),
        member(I-eq, Found),
        VR = sup
    ;   get_assoc(IK, OtherGroups, Group),
        member(I, Group),
        pair_type(M, I, AR, false, Ctx, Type, Kind, Rank)
    ),
    (   var(Type)
    ->  I = n(_, _, _, _, IF),
        value_type(VR, AR, MF, IF, Type, Kind),
        att_rank(AR, AR0),
        vr_rank(VR, VR0),
        Rank is AR0 + VR0
    ;   true
    ).

related_key(K, K, same).
related_key(K, IK, AR) :- tq_att_related(K, IK, AR).

group_by_key(Is, Assoc) :-
    findall(K-I, ( member(I, Is), I = n(_, _, K, _, _) ), KIs),
    keysort(KIs, Sorted),
    group_pairs_by_key(Sorted, Grouped),
    list_to_assoc(Grouped, Assoc).

related_group(MK, Groups, same, Group) :-
    get_assoc(MK, Groups, Group).
related_group(MK, Groups, AR, Group) :-
    tq_att_related(MK, IK, AR),
    get_assoc(IK, Groups, Group).

% choose: greedy assignment in rank order, each node paired at most once. Passed keeps
% the good pairs that could not be taken because one of their nodes was taken already.
choose([], _, _, [], []).
choose([_-P|Rest], UM, UI, Pairs, Passed) :-
    P = p(n(MId, _, _, _, _), n(IId, _, _, _, _), _, Kind),
    (   \+ get_assoc(MId, UM, _), \+ get_assoc(IId, UI, _)
    ->  put_assoc(MId, UM, true, UM1),
        put_assoc(IId, UI, true, UI1),
        Pairs = [P|Pairs1],
        choose(Rest, UM1, UI1, Pairs1, Passed)
    ;   Kind == match
    ->  Passed = [P|Passed1],
        choose(Rest, UM, UI, Pairs, Passed1)
    ;   choose(Rest, UM, UI, Pairs, Passed)
    ).

list_to_assoc_pairs(Pairs, UM, UI) :-
    pair_ids(Pairs, MPs, IPs),
    list_to_assoc(MPs, UM),
    list_to_assoc(IPs, UI).

pair_ids([], [], []).
pair_ids([p(n(MId, _, _, _, _), n(IId, _, _, _, _), _, _)|Ps], [MId-true|Ms], [IId-true|Is]) :-
    pair_ids(Ps, Ms, Is).

% The passed pairs by model node and by instance node, the first (best) one of each.
passed_index(Passed, ByM, ByI) :-
    empty_assoc(E),
    passed_index(Passed, E, ByM, E, ByI).
passed_index([], ByM, ByM, ByI, ByI).
passed_index([P|Ps], M0, ByM, I0, ByI) :-
    P = p(n(MId, _, _, _, _), n(IId, _, _, _, _), _, _),
    ( get_assoc(MId, M0, _) -> M1 = M0 ; put_assoc(MId, M0, P, M1) ),
    ( get_assoc(IId, I0, _) -> I1 = I0 ; put_assoc(IId, I0, P, I1) ),
    passed_index(Ps, M1, ByM, I1, ByI).

% Model nodes that share attribute and value with a sibling score nothing, as in the
% perfect score, unless the attribute is special.
duplicates([], Dups) :- !, empty_assoc(Dups).
duplicates([_], Dups) :- !, empty_assoc(Dups).
duplicates(Ms, Dups) :-
    findall(K-V, ( member(n(_, T, K, V, _), Ms), T \== multiple ), KVs),
    msort(KVs, Sorted),
    dup_keys(Sorted, DupList),
    list_to_assoc_set(DupList, Dups).

dup_keys([A, A|T], [A|R]) :- !, skip_same(A, T, T1), dup_keys(T1, R).
dup_keys([_|T], R) :- !, dup_keys(T, R).
dup_keys([], []).
skip_same(A, [A|T], R) :- !, skip_same(A, T, R).
skip_same(_, T, T).

list_to_assoc_set(L, A) :-
    findall(X-true, member(X, L), Ps),
    list_to_assoc(Ps, A).

%!  pair_type(+M, +I, +AttRelation, +Ctx, -Type, -Kind, -Rank)
%   Kind: match (the pair agrees), conflict (a mismatch), or neutral (paired, not
%   scored). Lower ranks are chosen first.
pair_type(n(_, MT, MK, MV, MF), n(_, IT, _, IV, IF), AR, Ignored, Ctx, Type, Kind, Rank) :-
    (   Ignored == true
    ->  AR == same,
        Type = notScored, Kind = neutral, Rank = 50
    ;   ( wildcard(MV) ; wildcard(IV) )
    ->  AR == same,
        Type = exact, Kind = neutral,
        ( ( MV == '!others' ; IV == '!others' ) -> Rank = 90 ; Rank = 40 )
    ;   MT == referring
    ->  IT == referring,
        AR == same,
        referring_type(MV, IV, Type, Rank),
        Kind = neutral
    ;   MT == number
    ->  IT == number,
        numeric_relation(MV, IV, Ctx, NR),
        numeric_type(NR, MF, IF, Type, Kind),
        att_rank(AR, AR0),
        nr_rank(NR, NR0),
        Rank is AR0 + NR0
    ;   MT == multiple
    ->  IT == multiple,
        Type = partial, Kind = match,
        att_rank(AR, Rank)
    ;   ( IT == number ; IT == referring ; IT == multiple )
    ->  fail
    ;   value_relation(MK, MV, IV, VR),
        VR \== none,
        \+ ( AR \== same, VR == sup ),
        value_type(VR, AR, MF, IF, Type, Kind),
        att_rank(AR, AR0),
        vr_rank(VR, VR0),
        Rank is AR0 + VR0
    ).

wildcard('!anyvalue').
wildcard('!others').

att_rank(same, 0).
att_rank(ca, 10).
att_rank(ma, 12).

vr_rank(eq, 0).
vr_rank(sub, 2).
vr_rank(sup, 4).

nr_rank(exact, 0).
nr_rank(uncertain, 5).
nr_rank(mismatch, 8).

conflict(MF, IF) :-
    freq_class(MF, MC),
    freq_class(IF, IC),
    (   MC == pos, IC == neg
    ;   MC == neg, IC == pos
    ;   MC == neutral, IC == neg
    ;   MC == neg, IC == neutral
    ), !.

value_type(VR, AR, MF, IF, Type, Kind) :-
    (   conflict(MF, IF)
    ->  Kind = conflict,
        conflict_type(VR, AR, MF, Type)
    ;   Kind = match,
        agree_type(VR, AR, Type)
    ).

agree_type(eq, same, exact).
agree_type(sub, same, exactAKO).
agree_type(sup, same, maybeAKO).
agree_type(eq, ca, 'AKOAttexact').
agree_type(sub, ca, 'AKOAttexactAKO').
agree_type(eq, ma, partialMOAAKOAttexact).
agree_type(sub, ma, partialMOAAKOAttexactAKO).

conflict_type(VR, _, 'must have', T) :- !, must_type(VR, mustHave, T).
conflict_type(VR, _, 'must exclude', T) :- !, must_type(VR, mustExclude, T).
conflict_type(eq, same, _, freq) :- !.
conflict_type(_, same, _, freqAKO) :- !.
conflict_type(_, _, _, 'AKOAttfreq').

must_type(eq, Base, Base).
must_type(sub, mustHave, mustHaveAKO).
must_type(sub, mustExclude, mustExcludeAKO).
must_type(sup, mustHave, maybeAKOMustHave).
must_type(sup, mustExclude, maybeAKOMustExclude).

%   Referring nodes compare the nodes they point at.
referring_type(MV, IV, Type, Rank) :-
    snippet(MV, _, _, MA, MTV, _, _), !,
    minesnip(IV, _, _, IA, ITV, _, _), !,
    att_key(MA, MK),
    att_key(IA, IK),
    (   MK == IK -> Type = referringexact, Rank = 60
    ;   atom(MTV), MTV == ITV -> Type = referringexact, Rank = 60
    ;   attribute_relation(MK, IK, ca) -> Type = referringexactAKO, Rank = 62
    ;   attribute_relation(MK, IK, ma) -> Type = referringmaybeAKO, Rank = 64
    ;   value_relation(MK, MTV, ITV, sub) -> Type = referringexactAKO, Rank = 62
    ;   value_relation(MK, MTV, ITV, sup) -> Type = referringmaybeAKO, Rank = 64
    ).

%!  numeric_relation(+num(MV, MM), +num(IV, IM), +Ctx, -Relation)
%   exact: the instance's value lies within the model's; uncertain: the two overlap or
%   lie close; mismatch otherwise.
numeric_relation(num(MV, MM), num(IV, IM), ctx(_, _, Tol), R) :-
    number(MV), number(IV), !,
    (   num_exact(MM, MV, IM, IV) -> R = exact
    ;   num_overlap(MM, MV, IM, IV, Tol) -> R = uncertain
    ;   R = mismatch
    ).
numeric_relation(_, _, _, mismatch).

num_exact(equal, MV, equal, IV) :- abs(MV - IV) =< 1.0e-9 * max(1, abs(MV)).
num_exact(less, MV, equal, IV) :- IV < MV.
num_exact(less, MV, less, IV) :- IV =< MV.
num_exact(greater, MV, equal, IV) :- IV > MV.
num_exact(greater, MV, greater, IV) :- IV >= MV.

num_overlap(equal, MV, equal, IV, Tol) :- abs(MV - IV) =< Tol * max(abs(MV), abs(IV)).
num_overlap(less, MV, greater, IV, _) :- IV < MV.
num_overlap(greater, MV, less, IV, _) :- IV > MV.
num_overlap(less, MV, equal, IV, Tol) :- IV =< MV * (1 + Tol).
num_overlap(greater, MV, equal, IV, Tol) :- IV >= MV * (1 - Tol).
num_overlap(equal, MV, less, IV, _) :- MV < IV.
num_overlap(equal, MV, greater, IV, _) :- MV > IV.
num_overlap(less, _, less, _, _).
num_overlap(greater, _, greater, _, _).

numeric_type(NR, MF, IF, Type, Kind) :-
    (   conflict(MF, IF)
    ->  NR \== mismatch,
        Kind = conflict, conflict_type(eq, same, MF, Type)
    ;   NR == exact -> Type = exactNumeric, Kind = match
    ;   NR == uncertain -> Type = uncertainNumeric, Kind = match
    ;   Type = misMatchNumeric, Kind = conflict
    ).

/* ---------------------------------------------------------------------------------
   Scoring
   --------------------------------------------------------------------------------- */

score_pairs([], _, _, _, S, S, C, C).
score_pairs([P|Ps], Depth, Ctx, Dups, S0, S, C0, C) :-
    score_pair(P, Depth, Ctx, Dups, S0, S1, C0, C1),
    score_pairs(Ps, Depth, Ctx, Dups, S1, S, C1, C).

score_pair(p(M, I, Type, Kind), Depth, Ctx, Dups, S0, S, [Term|C1], C) :-
    M = n(MId, MT, MK, MV, MF),
    I = n(IId, _, _, _, IF),
    word(MF, MW),
    word(IF, IW),
    (   conflict_term(Type)
    ->  Term = mismatched_pair(IId, IW, MId, MW, Type)
    ;   Term = matched_pair(IId, IW, MId, MW, Type)
    ),
    (   Kind == neutral
    ->  Scored = false
    ;   MT \== multiple, get_assoc(MK-MV, Dups, _)
    ->  Scored = false
    ;   Scored = true
    ),
    (   Scored == true
    ->  pair_score(Type, Kind, MF, IF, Ctx, Pen, Rew)
    ;   Pen = 0, Rew = 0
    ),
    add(S0, Pen, Rew, S1),
    report(Depth, MK, MV, Type),
    (   Scored == false
    ->  S = S1, C1 = C
    ;   Depth1 is Depth + 1,
        match_level(MId, IId, Depth1, Ctx, S1, S, C1, C)
    ).

conflict_term(T) :-
    memberchk(T, [freq, freqAKO, 'AKOAttfreq', misMatchNumeric,
                  mustHave, mustHaveAKO, maybeAKOMustHave,
                  mustExclude, mustExcludeAKO, maybeAKOMustExclude]).

%!  pair_score(+Type, +Kind, +ModelFreq, +InsFreq, +Ctx, -Penalty, -Reward)
pair_score(Type, match, MF, IF, ctx(S, Reduced, _), 0, Rew) :-
    freq_class(MF, MC),
    freq_class(IF, IC),
    (   MC == pos, IC == neutral
    ->  reward_for(sometimes, S, R0)
    ;   reward_for(MF, S, R0)
    ),
    (   reduced_type(Type) -> Rew is R0 * Reduced ; Rew = R0 ).
pair_score(Type, conflict, MF, IF, _, Pen, 0) :-
    freq_class(MF, MC),
    freq_class(IF, IC),
    (   memberchk(Type, [mustHave, mustHaveAKO, maybeAKOMustHave]) -> score(mustHave, any, Pen)
    ;   memberchk(Type, [mustExclude, mustExcludeAKO, maybeAKOMustExclude]) -> score(mustExclude, any, Pen)
    ;   MC == pos -> score('NotPresentInIns', MF, Pen)
    ;   MC == neg, IC == pos -> score(inmodel, MF, Pen)
    ;   score('NotPresentInIns', sometimes, Pen)
    ).

reduced_type(maybeAKO).
reduced_type(uncertainNumeric).
reduced_type(partialMOAAKOAttexact).
reduced_type(partialMOAAKOAttexactAKO).

add(s(P0, R0), P, R, s(P1, R1)) :-
    P1 is P0 + P,
    R1 is R0 + R.

report(1, K, V, Type) :- !,
    tq_msg_level(1),
    shown_value(V, SV),
    tq_line([K, ' ', SV, ': ', Type]).
report(_, _, _, _).

shown_value(num(V, M), T) :- !, format(atom(T), '~w ~w', [M, V]).
shown_value(V, V).

%   Frequency words go into comment lines as they are; a "," would split a field, so
%   it is written ";;;" there.
word(F, W) :-
    (   atom(F), sub_atom(F, _, _, _, ',')
    ->  atomic_list_concat(Parts, ',', F),
        atomic_list_concat(Parts, ';;;', W)
    ;   W = F
    ).

%   Model nodes without partner: unmatched. The top one is scored by its frequency and
%   by whether silence implies absence; nodes below it only carry the comment.
unmatched_model([], _, _, _, _, S, S, C, C).
unmatched_model([M|Ms], UsedM, Passed, Depth, Ctx, S0, S, C0, C) :-
    M = n(MId, _, MK, MV, MF),
    (   get_assoc(MId, UsedM, _)
    ->  S1 = S0, C0 = C1
    ;   unmatched_score(MK, MV, MF, Ctx, Pen, Rew),
        add(S0, Pen, Rew, S1),
        C0 = [unmatched(MId)|Ca],
        passed_term(model, MId, Passed, Ca, Cb),
        report(Depth, MK, MV, unmatched),
        subtree_unmatched(MId, Cb, C1)
    ),
    unmatched_model(Ms, UsedM, Passed, Depth, Ctx, S1, S, C1, C).

unmatched_score(K, V, F, ctx(S, _, _), Pen, Rew) :-
    (   key_special(K) -> Pen = 0, Rew = 0
    ;   wildcard(V) -> Pen = 0, Rew = 0
    ;   freq_class(F, Class),
        unmatched_score_(Class, F, S, Pen, Rew)
    ).

unmatched_score_(pos, F, never, Pen, 0) :- !,
    (   F == 'must have' -> score(mustHave, any, Pen) ; score('NotPresentInIns', F, Pen) ).
unmatched_score_(pos, F, _, Pen, 0) :- !, score(extra_model_value, F, Pen).
unmatched_score_(neg, F, never, 0, Rew) :- !, reward_for(F, never, Rew).
unmatched_score_(_, _, _, 0, 0).

subtree_unmatched(P, C0, C) :-
    findall(Id, ( snippet(Id, P, _, _, _, _, _), Id \== P ), Ids),
    subtree_unmatched_(Ids, C0, C).
subtree_unmatched_([], C, C).
subtree_unmatched_([Id|Ids], [unmatched(Id)|C0], C) :-
    subtree_unmatched(Id, C0, C1),
    subtree_unmatched_(Ids, C1, C).

%   Instance nodes without partner that the instance says are there count against the
%   match: mismatch_extra_ins.
extra_instance([], _, _, _, S, S, C, C).
extra_instance([I|Is], UsedI, Passed, Ctx, S0, S, C0, C) :-
    I = n(IId, _, IK, IV, IF),
    (   get_assoc(IId, UsedI, _)
    ->  S1 = S0, C1 = C0
    ;   freq_class(IF, pos), \+ key_special(IK), \+ wildcard(IV)
    ->  score(extra_instance_value, IF, Pen),
        add(S0, Pen, 0, S1),
        C0 = [mismatch_extra_ins(IId)|Ca],
        passed_term(instance, IId, Passed, Ca, Cb),
        subtree_extra(IId, Cb, C1)
    ;   S1 = S0,
        passed_term(instance, IId, Passed, C0, C1)
    ),
    extra_instance(Is, UsedI, Passed, Ctx, S1, S, C1, C).

subtree_extra(P, C0, C) :-
    findall(Id-F, ( minesnip(Id, P, _, _, _, F, _), Id \== P ), Ids),
    subtree_extra_(Ids, C0, C).
subtree_extra_([], C, C).
subtree_extra_([Id-F|Ids], C0, C) :-
    (   freq_class(F, pos) -> C0 = [mismatch_extra_ins(Id)|C1] ; C1 = C0 ),
    subtree_extra(Id, C1, C2),
    subtree_extra_(Ids, C2, C).

%   A node left without partner that would have matched a node taken by another pair:
%   the first such pair is reported as already matched.
passed_term(model, MId, ByM, [Term|C], C) :-
    get_assoc(MId, ByM, p(n(MId, _, _, _, MF), n(IId, _, _, _, IF), Type, _)), !,
    word(MF, MW), word(IF, IW),
    Term = extraIns_matched_pair(IId, IW, MId, MW, Type).
passed_term(instance, IId, ByI, [Term|C], C) :-
    get_assoc(IId, ByI, p(n(MId, _, _, _, MF), n(IId, _, _, _, IF), Type, _)), !,
    word(MF, MW), word(IF, IW),
    Term = extraMdl_matched_pair(IId, IW, MId, MW, Type).
passed_term(_, _, _, C, C).

:- tq_progress.
